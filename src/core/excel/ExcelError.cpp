/*
 * Keeps the description as QString and UTF-8; m_description must be declared before m_what.
 */
#include "excel/ExcelError.h"

ExcelError::ExcelError(QString description)
    : m_description(std::move(description)), m_what(m_description.toStdString()) {}
