#pragma once

#include "excel/BiffStream.h"

#include <array>

// The 56-colour palette of an .xls file. Colours not in the standard palette take the place of
// duplicate entries first, then of standard colours from the end that the workbook does not use;
// when every place is taken, the nearest colour stands in.
class XlsPalette {
public:
    XlsPalette();

    // The palette index (8 to 63) of a colour given as 0x00BBGGRR.
    quint16 Index(qint32 colour);
    bool Changed() const { return m_changed; }
    // A PALETTE record, needed only when Changed().
    void WriteTo(BiffStream& stream) const;

private:
    std::array<quint32, 56> m_colours;  // 0x00BBGGRR
    std::array<bool, 56> m_used{};
    std::array<bool, 56> m_spare{};  // repeats a colour at a lower index
    bool m_changed = false;
};
