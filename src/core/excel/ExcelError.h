#pragma once

#include <QString>

#include <exception>
#include <string>

// What the workbook layer raises when a workbook cannot be read or written, or when a value is one
// a workbook refuses (a sheet name, a format code, a cell outside the sheet). The description is
// written for the teacher and can be shown as it is.
class ExcelError : public std::exception {
public:
    explicit ExcelError(QString description);

    const QString& Description() const { return m_description; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_description;
    std::string m_what;
};
