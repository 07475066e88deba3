/*
 * Builds what() text once, so the noexcept accessor need not convert.
 */
#include "db/DbError.h"

#include <utility>

DbError::DbError(int code, QString description)
    : m_code(code), m_description(std::move(description)), m_what(m_description.toStdString()) {}
