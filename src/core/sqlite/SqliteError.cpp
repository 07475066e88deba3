#include "sqlite/SqliteError.h"

SqliteError::SqliteError(int code, QString message)
    : m_code(code), m_message(std::move(message)), m_what(m_message.toStdString()) {}
