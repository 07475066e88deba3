#pragma once

#include "excel/WorkbookEditor.h"
#include "roster/RosterError.h"
#include "settings/SettingsPage.h"

class ClassListModel;
class RollCallController;
class RosterStore;

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QTableView;

// The roster importer: the teacher picks a workbook, a sheet of it and the column that holds the
// names, sees the sheet in a read-only preview, and "导入" replaces both score tables with those
// names, numbered from 1 with every score zero, all or nothing.
class ImportPage : public SettingsPage {
    Q_OBJECT

public:
    ImportPage(RosterStore& store, const RollCallController& rollCall, QWidget* parent = nullptr);
    // Closes the shared recordset and the workbook, as Cancel does.
    ~ImportPage() override;

    // Asks the teacher for the workbook to read: the full path, or "" when cancelled. Tests put
    // their own answer here.
    static std::function<QString(QWidget* parent)> s_chooseWorkbook;
    // The file dialog itself.
    static QString AskForWorkbook(QWidget* parent);

    // "选择要导入的EXECL文件...": closes the open workbook, asks for another, lists its sheets.
    void OnChooseWorkbook();
    // A sheet chosen in the list: its field names and the preview.
    void OnChooseSheet(int index);

    // The workbook read from: running from the choice of a file until the next choice, Cancel or
    // the page's end.
    const WorkbookEditor& Workbook() const { return m_book; }

    // Replaces the roster with names, numbered from 1 with every score zero, all or nothing and
    // after a backup. A name too long for the roster (row numbers counted as in the worksheet)
    // or a failure of the database is told to the teacher and changes nothing. True when the
    // roster holds the names.
    static bool ImportNames(RosterStore& store, const QStringList& names);
    // How many students hold a score of either mode: a total, a grade count or a mark of today.
    static RosterResult<int> CountScoredStudents(RosterStore& store);

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    void BuildControls();
    void SetUpPreview();
    void ClearPreview();
    // Reads the field names and the rows of the selected sheet into the field list and the
    // preview.
    void ReadSheet();
    void CloseAll();
    // Asks before an import wipes scores (导入 / 取消, 取消 the default); true when the import
    // may go on, at once when no student has a score.
    bool ConfirmLosingScores();

    RosterStore& m_store;
    const RollCallController& m_rollCall;
    WorkbookEditor m_book;
    QStringList m_sheetNames;
    QComboBox* m_sheetList = nullptr;
    QComboBox* m_fieldList = nullptr;
    QTableView* m_preview = nullptr;
    ClassListModel* m_previewRows = nullptr;
};
