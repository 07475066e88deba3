#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct zip;
struct zip_source;

// A zip archive held in memory, read through libzip with limits: no entry may unpack to more
// than a given size, and all entries read together share one budget, so a small archive cannot
// make the reader unpack gigabytes.
class CZipArchive {
public:
    // Throws CExcelError when data is not a readable zip archive.
    CZipArchive(const QByteArray& data, qint64 totalBudget);
    ~CZipArchive();
    CZipArchive(const CZipArchive&) = delete;
    CZipArchive& operator=(const CZipArchive&) = delete;

    // The unpacked entry; nothing when there is no entry of that name (compared without regard
    // to case). Throws CExcelError when it is damaged, encrypted, larger than maxBytes or beyond
    // the budget.
    std::optional<QByteArray> Read(const QString& name, qint64 maxBytes);

private:
    QByteArray m_data;  // libzip reads from this buffer without copying it
    zip* m_archive = nullptr;
    qint64 m_budget;
};
