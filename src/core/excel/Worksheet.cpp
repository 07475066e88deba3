#include "excel/Worksheet.h"

#include <algorithm>

namespace {
const CellValue kNoValue;
}

Worksheet::Worksheet(QString name) : m_name(std::move(name)) {}

const CellValue& Worksheet::Value(int row, int column) const {
    const auto it = m_cells.find(Key(row, column));
    return it == m_cells.end() ? kNoValue : it->second.value;
}

void Worksheet::SetValue(int row, int column, CellValue value) {
    if (IsEmptyValue(value)) {
        const auto it = m_cells.find(Key(row, column));
        if (it != m_cells.end()) {
            it->second.value = std::monostate{};
            DropIfBlank(it);
        }
        return;
    }
    const quint64 key = Key(row, column);
    auto it = PlaceOf(key);
    if (it != m_cells.end() && it->first == key)
        it->second.value = std::move(value);
    else
        it = m_cells.emplace_hint(it, key, Cell{std::move(value)});
    m_lastSet = it;
}

Worksheet::CellMap::iterator Worksheet::PlaceOf(quint64 key) {
    // Readers and the report set cells in order: the next cell is the one after the last one set,
    // or a new one after every other, and neither needs a search.
    if (m_lastSet != m_cells.end()) {
        if (m_lastSet->first == key)
            return m_lastSet;
        const auto next = Next(m_lastSet);
        if (m_lastSet->first < key && (next == m_cells.end() || next->first >= key))
            return next;
    }
    if (m_cells.empty() || std::prev(m_cells.end())->first < key)
        return m_cells.end();
    return m_cells.lower_bound(key);
}

void Worksheet::ClearValues(const CellRect& area, CellPos keep) {
    for (int row = area.top; row <= area.bottom; ++row) {
        auto it = m_cells.lower_bound(Key(row, area.left));
        const auto end = m_cells.upper_bound(Key(row, area.right));
        while (it != end) {
            auto next = std::next(it);
            if (PosOf(it->first) != keep) {
                it->second.value = std::monostate{};
                DropIfBlank(it);
            }
            it = next;
        }
        // Skip the rows that hold nothing in one step.
        const auto after = m_cells.lower_bound(Key(row + 1, 0));
        if (after == m_cells.end())
            break;
        row = std::max(row, PosOf(after->first).row - 1);
    }
}

const CellFormat& Worksheet::Format(int row, int column) const {
    const auto it = m_cells.find(Key(row, column));
    return m_formats[it == m_cells.end() ? 0 : it->second.format];
}

void Worksheet::ChangeFormat(const CellRect& area, const std::function<void(CellFormat&)>& change) {
    // One change maps each old format to one new format: the pairs already made, by old format
    // (-1: not yet made). Formats added during the change belong to no cell yet.
    std::vector<int>& changed = m_formatChanges;
    changed.assign(m_formats.size(), -1);
    auto apply = [&](Cell& cell) {
        int& format = changed[cell.format];
        if (format < 0) {
            CellFormat changedFormat = m_formats[cell.format];
            change(changedFormat);
            format = Intern(changedFormat);
        }
        cell.format = format;
    };
    if (area.Area() <= kMaxFormattedArea) {
        // The cells are visited in order: each row's first cell is a short walk on from where the
        // row above ended, and each new cell goes in beside its neighbour, without a search from
        // the top of the map.
        auto it = m_cells.lower_bound(Key(area.top, area.left));
        for (int row = area.top; row <= area.bottom; ++row) {
            it = WalkTo(it, Key(row, area.left));
            for (int column = area.left; column <= area.right; ++column) {
                const quint64 key = Key(row, column);
                if (it == m_cells.end() || it->first != key)
                    it = m_cells.emplace_hint(it, key, Cell{});
                apply(it->second);
                const auto next = Next(it);
                DropIfBlank(it);
                it = next;
            }
        }
        return;
    }
    for (auto it = m_cells.lower_bound(Key(area.top, 0));
         it != m_cells.end() && PosOf(it->first).row <= area.bottom;) {
        auto next = std::next(it);
        if (area.Contains(PosOf(it->first).row, PosOf(it->first).column)) {
            apply(it->second);
            DropIfBlank(it);
        }
        it = next;
    }
}

Worksheet::CellMap::iterator Worksheet::Next(CellMap::iterator it) {
    // Stepping on from the last cell climbs the whole tree to find nothing, and cells are often
    // added at the end.
    return it == std::prev(m_cells.end()) ? m_cells.end() : std::next(it);
}

Worksheet::CellMap::iterator Worksheet::WalkTo(CellMap::iterator from, quint64 key) {
    // A few steps pass the cells of a row outside an area; farther on, a search is quicker.
    constexpr int kShortWalk = 16;
    for (int step = 0; step < kShortWalk; ++step) {
        if (from == m_cells.end() || from->first >= key)
            return from;
        ++from;
    }
    return m_cells.lower_bound(key);
}

int Worksheet::Intern(const CellFormat& format) {
    const auto [it, added] = m_formatIndex.try_emplace(format, int(m_formats.size()));
    if (added)
        m_formats.push_back(format);
    return it->second;
}

void Worksheet::DropIfBlank(CellMap::iterator it) {
    if (it->second.format != 0 || !IsEmptyValue(it->second.value))
        return;
    if (it == m_lastSet)
        m_lastSet = m_cells.end();
    m_cells.erase(it);
}

void Worksheet::Merge(const CellRect& area) {
    Unmerge(area);
    if (area.Area() > 1)
        m_merged.push_back(area);
}

void Worksheet::Unmerge(const CellRect& area) {
    std::erase_if(m_merged, [&](const CellRect& merged) { return merged.Intersects(area); });
}

bool Worksheet::InMergedArea(int row, int column) const {
    return std::any_of(m_merged.begin(), m_merged.end(),
                       [&](const CellRect& merged) { return merged.Contains(row, column); });
}

std::optional<double> Worksheet::ColumnWidth(int column) const {
    const auto it = m_columnWidths.find(column);
    return it == m_columnWidths.end() ? std::nullopt : std::optional(it->second);
}

void Worksheet::SetColumnWidth(int column, std::optional<double> width) {
    if (width)
        m_columnWidths[column] = *width;
    else
        m_columnWidths.erase(column);
}

std::optional<double> Worksheet::RowHeight(int row) const {
    const auto it = m_rowHeights.find(row);
    return it == m_rowHeights.end() ? m_defaultRowHeight : std::optional(it->second);
}

void Worksheet::SetRowHeight(int row, std::optional<double> height) {
    if (height)
        m_rowHeights[row] = *height;
    else
        m_rowHeights.erase(row);
}

void Worksheet::SetAllRowHeights(std::optional<double> height) {
    m_rowHeights.clear();
    m_defaultRowHeight = height;
}
