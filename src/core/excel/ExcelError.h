#pragma once

#include <QString>

#include <exception>
#include <new>
#include <string>

// What the workbook layer raises when a workbook cannot be read or written, or when a value is one
// a workbook refuses (a sheet name, a format code, a cell outside the sheet). The description is
// written for the teacher and can be shown as it is.
class ExcelError : public std::exception {
public:
    explicit ExcelError(QString description);

    const QString& Description() const { return m_description; }
    const char* what() const noexcept override { return m_what.c_str(); }

    // Runs read, a reader of the workbook file path, and turns whatever escapes it into an
    // ExcelError that names the file: its own errors, running out of memory, and any other
    // exception (damage the reader did not foresee).
    template <typename Read>
    static auto WhileReading(const QString& path, Read&& read) -> decltype(read());

private:
    static QString CannotRead(const QString& path, const QString& why);
    static QString OutOfMemory();
    static QString Unreadable();

    QString m_description;
    std::string m_what;
};

template <typename Read>
auto ExcelError::WhileReading(const QString& path, Read&& read) -> decltype(read()) {
    try {
        return read();
    } catch (const ExcelError& error) {
        throw ExcelError(CannotRead(path, error.Description()));
    } catch (const std::bad_alloc&) {
        throw ExcelError(CannotRead(path, OutOfMemory()));
    } catch (const std::exception&) {
        throw ExcelError(CannotRead(path, Unreadable()));
    }
}
