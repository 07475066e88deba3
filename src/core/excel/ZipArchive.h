#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct zip;
struct zip_source;

// A zip archive held in memory, read through libzip with limits: no entry may unpack to more
// than a given size, and all entries read together share one budget, so a small archive cannot
// make the reader unpack gigabytes.
class ZipArchive {
public:
    // Throws ExcelError when data is not a readable zip archive.
    ZipArchive(const QByteArray& data, qint64 totalBudget);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // The unpacked entry; nothing when there is no entry of that name (compared without regard
    // to case). Throws ExcelError when it is damaged, encrypted, larger than maxBytes or beyond
    // the budget.
    std::optional<QByteArray> Read(const QString& name, qint64 maxBytes);

private:
    QByteArray m_data;  // libzip reads from this buffer without copying it
    zip* m_archive = nullptr;
    qint64 m_budget;
};
