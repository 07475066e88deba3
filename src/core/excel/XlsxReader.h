#pragma once

#include "excel/Workbook.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// Reads the sheet names and cell values of an Office Open XML workbook (.xlsx): worksheets in
// the order of the workbook part, shared and inline strings, numbers, truth values and cached
// formula results.
class XlsxReader {
public:
    // Limits that keep a hostile file from exhausting memory: the unpacked size of one part and
    // of all parts read.
    static constexpr qint64 kMaxPartBytes = 64 << 20;
    static constexpr qint64 kMaxTotalBytes = 256 << 20;

    // data holds the whole file; path only names it in messages and in the workbook. Throws
    // ExcelError when the file is no workbook, is damaged, exceeds the limits or holds cells
    // beyond the largest sheet.
    static std::unique_ptr<Workbook> Read(const QByteArray& data, const QString& path);

    // The number the value of a number cell stands for, in the C locale; nothing when it is no
    // number. Whole numbers of up to 15 digits, nearly every number of a class list, are exact in
    // a double and are read without QString::toDouble and its locale machinery, which reads them
    // the same.
    static std::optional<double> NumberValue(const QString& text);
};
