/*
 * Keeps the text twice; m_what is converted from m_description, so m_description must be declared
 * first.
 */
#include "EXECL/ExcelError.h"

CExcelError::CExcelError(QString description)
    : m_description(std::move(description)), m_what(m_description.toStdString()) {}
