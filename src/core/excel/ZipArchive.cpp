/*
 * Unpacks entries of a zip archive held in memory through libzip, which stays open from
 * constructor to destructor. Read finds an entry by name and unpacks it piece by piece, and each
 * entry it returns reduces one budget shared by all calls. Failures of libzip and entries that are
 * too large become ExcelError.
 */
#include "excel/ZipArchive.h"

#include "excel/ExcelError.h"

#include <zip.h>
#include <QCoreApplication>

#include <algorithm>

namespace {
constexpr qint64 kChunkSize = 64 * 1024;
}

ZipArchive::ZipArchive(const QByteArray& data, qint64 totalBudget)
    : m_data(data), m_budget(totalBudget) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(m_data.constData(), zip_uint64_t(m_data.size()), 0, &error);
    if (source)
        m_archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!m_archive) {
        // A successful open hands the source to the archive; after a failed one it still belongs
        // to this code. The destructor does not run when a constructor throws.
        if (source)
            zip_source_free(source);
        const QString why = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw ExcelError(
            QCoreApplication::translate("ZipArchive", "不是完好的 .xlsx 文件（%1）").arg(why));
    }
    zip_error_fini(&error);
}

ZipArchive::~ZipArchive() {
    // Closes without writing anything back and releases the source too.
    zip_discard(m_archive);
}

std::optional<QByteArray> ZipArchive::Read(const QString& name, qint64 maxBytes) {
    const zip_int64_t index = zip_name_locate(m_archive, name.toUtf8().constData(), ZIP_FL_NOCASE);
    // A missing entry gives nullopt, an existing empty one an empty array.
    if (index < 0)
        return std::nullopt;
    zip_file_t* file = zip_fopen_index(m_archive, zip_uint64_t(index), 0);
    if (!file)
        throw ExcelError(QCoreApplication::translate("ZipArchive", "部件“%1”无法打开（%2）")
                             .arg(name, QString::fromUtf8(zip_strerror(m_archive))));
    QByteArray bytes;
    for (;;) {
        // Neither value changes during the loop. As no entry passes the limit, the budget cannot
        // fall below zero.
        const qint64 limit = std::min(maxBytes, m_budget);
        const qsizetype start = bytes.size();
        // One byte more than allowed tells an over-large entry from one of exactly the limit.
        const qint64 want = std::min(kChunkSize, limit - start + 1);
        bytes.resize(start + want);
        const zip_int64_t got = zip_fread(file, bytes.data() + start, zip_uint64_t(want));
        if (got < 0) {
            // The message belongs to file, so it is copied before zip_fclose.
            const QString why = QString::fromUtf8(zip_file_strerror(file));
            zip_fclose(file);
            throw ExcelError(
                QCoreApplication::translate("ZipArchive", "部件“%1”已损坏（%2）").arg(name, why));
        }
        bytes.resize(start + got);
        if (bytes.size() > limit) {
            zip_fclose(file);
            throw ExcelError(
                QCoreApplication::translate("ZipArchive", "部件“%1”解压后过大，不像是名单文件")
                    .arg(name));
        }
        if (got == 0)
            break;
    }
    zip_fclose(file);
    m_budget -= bytes.size();
    return bytes;
}
