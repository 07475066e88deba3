/*
 * Keeps the list of open workbooks, which it shares with its callers, and adds blank ones or ones
 * read from disk. Open loads the whole file, picks the reader by the leading bytes and not by the
 * file name, and adds the book only after the reader has returned, so a throw leaves the list
 * unchanged.
 */
#include "EXECL/Workbooks.h"

#include "EXECL/CompoundFile.h"
#include "EXECL/ExcelError.h"
#include "EXECL/XlsReader.h"
#include "EXECL/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
constexpr char kZipSignature[] = "PK\x03\x04";
}

std::shared_ptr<CWorkbook> CWorkbooks::Add() {
    m_books.push_back(std::make_shared<CWorkbook>());
    return m_books.back();
}

std::shared_ptr<CWorkbook> CWorkbooks::Open(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw CExcelError(QStringLiteral("无法打开文件“%1”：%2")
                              .arg(shown, QFileInfo(path).isDir() ? QStringLiteral("这是一个文件夹")
                                                                  : file.errorString()));
    if (file.size() > kMaxFileSize)
        throw CExcelError(QStringLiteral("文件“%1”太大，不是可以读取的名单工作簿。").arg(shown));
    const QByteArray data = file.readAll();
    // A read that stops early is reported here, before a truncated file can reach a reader.
    if (data.size() != file.size())
        throw CExcelError(QStringLiteral("无法读取文件“%1”：%2").arg(shown, file.errorString()));
    std::unique_ptr<CWorkbook> book;
    if (data.startsWith(
            QByteArray::fromRawData(CCompoundFile::kSignature, sizeof CCompoundFile::kSignature))) {
        book = CXlsReader::Read(data, path);
    } else if (data.startsWith(kZipSignature)) {
        book = CXlsxReader::Read(data, path);
    } else {
        throw CExcelError(
            QStringLiteral("文件“%1”不是 Excel 工作簿（.xls 或 .xlsx）。").arg(shown));
    }
    m_books.push_back(std::move(book));
    return m_books.back();
}

// Drops the list's reference only: a caller still holding the book can go on using it, and a book
// not in the list changes nothing.
void CWorkbooks::Close(const std::shared_ptr<CWorkbook>& book) {
    std::erase(m_books, book);
}
