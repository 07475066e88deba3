/*
 * Translates signed codes for alignment, borders, underline and fill into the small numbers stored
 * for them. BorderLine combines a style and a weight in a switch; the other functions pass a table
 * of their own to Find. A code that is not known gives nullopt, which callers must tell apart from
 * a valid 0.
 */
#include "excel/XlsCodes.h"

#include <utility>

namespace XlsCodes {
namespace {

template <std::size_t N>
std::optional<quint8> Find(const std::pair<qint16, quint8> (&table)[N], qint16 code) {
    for (const auto& [from, to] : table)
        if (from == code)
            return to;
    return std::nullopt;
}

// Line style codes and the weights that change their stored kind.
constexpr qint16 kContinuous = 1;
constexpr qint16 kDash = -4115;
constexpr qint16 kDashDot = 4;
constexpr qint16 kDashDotDot = 5;
constexpr qint16 kDot = -4118;
constexpr qint16 kDouble = -4119;
constexpr qint16 kSlantDashDot = 13;
constexpr qint16 kLineNone = -4142;
// Weights share numbers with line styles (1 is also kContinuous, 4 also kDashDot), so swapped
// arguments can go unnoticed.
constexpr qint16 kHairline = 1;
constexpr qint16 kThin = 2;
constexpr qint16 kMedium = -4138;
constexpr qint16 kThick = 4;

}  // namespace

std::optional<quint8> HorizontalAlignment(qint16 code) {
    static constexpr std::pair<qint16, quint8> kTable[] = {
        {1, 0},      // general
        {-4131, 1},  // left
        {-4108, 2},  // centre
        {-4152, 3},  // right
        {5, 4},      // fill
        {-4130, 5},  // justify
        {7, 6},      // centre across selection
        {-4117, 7},  // distributed
    };
    return Find(kTable, code);
}

std::optional<quint8> VerticalAlignment(qint16 code) {
    // Needs its own table: -4108 gives 1 here but 2 in HorizontalAlignment.
    static constexpr std::pair<qint16, quint8> kTable[] = {
        {-4160, 0},  // top
        {-4108, 1},  // centre
        {-4107, 2},  // bottom
        {-4130, 3},  // justify
        {-4117, 4},  // distributed
    };
    return Find(kTable, code);
}

std::optional<quint8> BorderLine(qint16 lineStyle, qint16 weight) {
    // Checked before the style, so an unknown weight gives nothing even where the style ignores
    // it, as kDot does.
    if (weight != kHairline && weight != kThin && weight != kMedium && weight != kThick)
        return std::nullopt;
    // Compared by name because the codes do not rise with thickness: kMedium is -4138, below kThin
    // at 2.
    const bool heavy = weight == kMedium || weight == kThick;
    switch (lineStyle) {
        case kLineNone:
            return kNoLine;
        case kContinuous:
            // After the check above, only kThick is left for the final 5.
            return weight == kHairline ? 7 : weight == kThin ? 1 : weight == kMedium ? 2 : 5;
        case kDash:
            return heavy ? 8 : 3;
        case kDot:
            return 4;
        case kDouble:
            return 6;
        case kDashDot:
            return heavy ? 10 : 9;
        case kDashDotDot:
            return heavy ? 12 : 11;
        case kSlantDashDot:
            return 13;
        default:
            return std::nullopt;
    }
}

std::optional<quint8> Underline(qint16 code) {
    // Code -4142 gives an optional holding 0, not an empty one.
    static constexpr std::pair<qint16, quint8> kTable[] = {
        {-4142, 0x00},  // none
        {2, 0x01},      // single
        {-4119, 0x02},  // double
        {4, 0x21},      // single accounting
        {5, 0x22},      // double accounting
    };
    return Find(kTable, code);
}

std::optional<quint8> FillPattern(qint16 code) {
    static constexpr std::pair<qint16, quint8> kTable[] = {
        {-4142, 0}, {1, 1},     {-4125, 2}, {-4126, 3}, {-4124, 4}, {-4128, 5}, {-4166, 6},
        {-4121, 7}, {-4162, 8}, {9, 9},     {10, 10},   {11, 11},   {12, 12},   {13, 13},
        {14, 14},   {15, 15},   {16, 16},   {17, 17},   {18, 18},
    };
    return Find(kTable, code);
}

}  // namespace XlsCodes
