/*
 * Holds the list of open workbooks and adds to it by creating an empty one or reading a file. The
 * list shares ownership with callers, so a workbook taken off it lives on while someone still
 * holds its pointer.
 */
#include "excel/Workbooks.h"

#include "excel/CompoundFile.h"
#include "excel/ExcelError.h"
#include "excel/XlsReader.h"
#include "excel/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
constexpr char kZipSignature[] = "PK\x03\x04";
}

std::shared_ptr<Workbook> Workbooks::Add() {
    m_books.push_back(std::make_shared<Workbook>());
    return m_books.back();
}

// Opening the same path twice reads it twice and lists two independent workbooks.
std::shared_ptr<Workbook> Workbooks::Open(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw ExcelError(QStringLiteral("无法打开文件“%1”：%2")
                             .arg(shown, QFileInfo(path).isDir() ? QStringLiteral("这是一个文件夹")
                                                                 : file.errorString()));
    if (file.size() > kMaxFileSize)
        throw ExcelError(QStringLiteral("文件“%1”太大，不是可以读取的名单工作簿。").arg(shown));
    const QByteArray data = file.readAll();
    if (data.size() != file.size())
        throw ExcelError(QStringLiteral("无法读取文件“%1”：%2").arg(shown, file.errorString()));
    std::unique_ptr<Workbook> book;
    // sizeof supplies the length, so the comparison covers the whole signature even if it holds
    // zero bytes.
    if (data.startsWith(
            QByteArray::fromRawData(CompoundFile::kSignature, sizeof CompoundFile::kSignature))) {
        book = XlsReader::Read(data, path);
    } else if (data.startsWith(kZipSignature)) {
        book = XlsxReader::Read(data, path);
    } else {
        throw ExcelError(QStringLiteral("文件“%1”不是 Excel 工作簿（.xls 或 .xlsx）。").arg(shown));
    }
    // Reached only when a reader has returned, so a failed opening leaves the list unchanged.
    m_books.push_back(std::move(book));
    return m_books.back();
}

void Workbooks::Close(const std::shared_ptr<Workbook>& book) {
    // Matches by pointer, not by path or content; a workbook that is not listed changes nothing.
    std::erase(m_books, book);
}
