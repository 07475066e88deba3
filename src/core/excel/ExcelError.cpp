/*
 * Builds the errors' texts: CannotRead wraps a reason in a sentence naming the file, and the other
 * two supply reasons.
 */
#include "excel/ExcelError.h"

#include <QCoreApplication>
#include <QDir>

ExcelError::ExcelError(QString description)
    : m_description(std::move(description)), m_what(m_description.toStdString()) {}

QString ExcelError::CannotRead(const QString& path, const QString& why) {
    // Both arguments go in at once, so a "%2" inside the path stays as it is.
    return QCoreApplication::translate("ExcelError", "无法读取“%1”：%2。")
        .arg(QDir::toNativeSeparators(path), why);
}

QString ExcelError::OutOfMemory() {
    return QCoreApplication::translate("ExcelError",
                                       "读取它需要的内存超过了限制，文件可能已损坏或太大");
}

QString ExcelError::Unreadable() {
    return QCoreApplication::translate("ExcelError", "文件已损坏，或不是 Excel 工作簿");
}
