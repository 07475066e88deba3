#pragma once

#include "excel/Worksheet.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// A workbook held in memory: its sheets in tab order, the active one, and the file it belongs to.
class Workbook {
public:
    // The kind of file the workbook was read from; Save writes only the kind it can write.
    enum class Origin { New, Xls, Xlsx };

    static constexpr int kMaxSheetNameLength = 31;
    // Readers refuse workbooks with more filled cells than this (a class list has a few hundred).
    static constexpr qint64 kMaxReadCells = 4'000'000;

    explicit Workbook(Origin origin = Origin::New, QString path = {});

    int Count() const { return int(m_sheets.size()); }
    // Sheets by position from 0.
    const std::shared_ptr<Worksheet>& Sheet(int index) const { return m_sheets.at(index); }
    // The sheets' names in tab order.
    QStringList SheetNames() const;
    int ActiveIndex() const { return m_active; }
    void SetActiveIndex(int index);

    // Places a new sheet before the active one and activates it. Throws ExcelError for a name
    // the workbook refuses (see NameProblem).
    std::shared_ptr<Worksheet> AddSheet(const QString& name);
    // Appends a sheet as read from a file, without checking its name.
    void AppendSheet(std::shared_ptr<Worksheet> sheet);
    // Why a sheet name cannot be used beside the existing sheets; nothing when it can.
    std::optional<QString> NameProblem(const QString& name) const;
    // Why a text cannot name any sheet (empty, too long, forbidden characters).
    static std::optional<QString> NameFormProblem(const QString& name);

    Origin FileOrigin() const { return m_origin; }
    const QString& Path() const { return m_path; }

    // Writes the workbook as an Excel 97-2003 file (.xls) at path, replacing what is there; the
    // file under that name is either the old one or the complete new one. Throws ExcelError.
    void SaveAs(const QString& path);
    // Writes the workbook back to Path(). Throws ExcelError when it has none yet or came from
    // a kind of file this program does not write.
    void Save();

private:
    std::vector<std::shared_ptr<Worksheet>> m_sheets;
    int m_active = 0;
    Origin m_origin;
    QString m_path;
};
