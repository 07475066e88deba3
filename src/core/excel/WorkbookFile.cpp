/*
 * Loads a file into memory and picks the reader from its first bytes, so a wrong extension does
 * not matter. Each check throws before the next step runs, and parsing is left to XlsReader or
 * XlsxReader.
 */
#include "excel/WorkbookFile.h"

#include "excel/CompoundFile.h"
#include "excel/ExcelError.h"
#include "excel/XlsReader.h"
#include "excel/XlsxReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr char kZipSignature[] = "PK\x03\x04";
}

std::unique_ptr<Workbook> WorkbookFile::Open(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw ExcelError(
            QCoreApplication::translate("WorkbookFile", "无法打开文件“%1”：%2")
                .arg(shown, QFileInfo(path).isDir()
                                ? QCoreApplication::translate("WorkbookFile", "这是一个文件夹")
                                : file.errorString()));
    // Checked before readAll, so an oversized file takes up no memory; a file of exactly the limit
    // still passes.
    if (file.size() > kMaxFileSize)
        throw ExcelError(
            QCoreApplication::translate("WorkbookFile", "文件“%1”太大，不是可以读取的名单工作簿。")
                .arg(shown));
    const QByteArray data = file.readAll();
    // readAll has no error result of its own, so a short read shows only in the size.
    if (data.size() != file.size())
        throw ExcelError(QCoreApplication::translate("WorkbookFile", "无法读取文件“%1”：%2")
                             .arg(shown, file.errorString()));
    if (data.startsWith(
            QByteArray::fromRawData(CompoundFile::kSignature, sizeof CompoundFile::kSignature)))
        return XlsReader::Read(data, path);
    // This proves only a zip archive; whether it holds a workbook is left to XlsxReader.
    if (data.startsWith(kZipSignature))
        return XlsxReader::Read(data, path);
    throw ExcelError(
        QCoreApplication::translate("WorkbookFile", "文件“%1”不是 Excel 工作簿（.xls 或 .xlsx）。")
            .arg(shown));
}
