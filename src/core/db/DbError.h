#pragma once

#include <QString>

#include <exception>
#include <string>

// The error the database layer raises: the engine's result code and its description text.
class DbError : public std::exception {
public:
    DbError(int code, QString description);

    int Code() const { return m_code; }
    const QString& Description() const { return m_description; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int m_code;
    QString m_description;
    std::string m_what;
};
