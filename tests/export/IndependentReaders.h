#pragma once

#include <QJsonObject>
#include <QString>

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

// Readers of .xls files that share no code with ours: FreeXL (C) and Python's xlrd.

struct FreeXlSheet {
    QString name;
    std::map<std::pair<int, int>, QString> cells;  // (row, column) from 1 -> text
    std::set<std::pair<int, int>> numbers;         // cells stored as numbers, not as text
};

std::vector<FreeXlSheet> ReadWithFreeXl(const QString& path);

// xlrd_dump.py's description of the file (sheets, merges, widths, every cell with its value and
// format); nothing when /usr/bin/python3 has no xlrd. A file xlrd cannot read fails the test.
std::optional<QJsonObject> ReadWithXlrd(const QString& path);

// The sheet called name in an xlrd description, and a cell of it by row and column from 1.
QJsonObject XlrdSheet(const QJsonObject& dump, const QString& name);
QJsonObject XlrdCell(const QJsonObject& sheet, int row, int column);
// A border line of a cell as the file format numbers them (0 none, 1 thin, 4 dotted).
int XlrdBorder(const QJsonObject& sheet, int row, int column, const char* side);

inline constexpr int kXlsNoLine = 0;
inline constexpr int kXlsThin = 1;
inline constexpr int kXlsDotted = 4;

#define XLRD_OR_SKIP(result, path)                                                    \
    const auto result##Found = ReadWithXlrd(path);                                    \
    if (!result##Found) {                                                             \
        GTEST_SKIP() << "/usr/bin/python3 has no xlrd (Debian package python3-xlrd)"; \
    }                                                                                 \
    const QJsonObject result = *result##Found
