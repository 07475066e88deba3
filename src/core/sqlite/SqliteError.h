#pragma once

#include <QString>

#include <exception>
#include <string>

// A failure of the engine: its result code (extended where it gives one) and its own text. The
// text is technical detail, never words for a teacher.
class SqliteError : public std::exception {
public:
    // What the engine's result code says went wrong, for a caller deciding what to tell.
    enum class Cause { Busy, ReadOnly, NoAccess, NotADatabase, DiskFull, Other };

    SqliteError(int code, QString message);
    // A stored value of the wrong type or out of range for what reads it.
    static SqliteError Mismatch(QString message);

    int Code() const { return m_code; }
    // The primary result code (SQLITE_BUSY, SQLITE_NOTADB ...), without the extended bits.
    int PrimaryCode() const { return m_code & 0xff; }
    Cause Reason() const;
    const QString& Message() const { return m_message; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int m_code;
    QString m_message;
    std::string m_what;
};
