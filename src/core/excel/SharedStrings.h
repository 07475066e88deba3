#pragma once

#include "excel/BiffStream.h"

#include <QHash>
#include <QStringView>

#include <array>
#include <limits>
#include <vector>

// The shared string table of a workbook: every text cell refers to one entry. Written as an SST
// record continued by CONTINUE records, then EXTSST, the index readers use to find entries.
// The table holds views of the texts, which must outlive it: it lives while one workbook is
// written, and the workbook's cells hold the texts.
class SharedStrings {
public:
    // Makes room for count different texts.
    void Reserve(qsizetype count);
    // The entry of a text, adding it when new; counts one more reference.
    quint32 Add(QStringView text);
    // What WriteTo writes comes to about this many bytes, and not much more.
    qsizetype SizeEstimate() const;

    void WriteTo(BiffStream& stream) const;

private:
    static constexpr quint32 kNoEntry = std::numeric_limits<quint32>::max();

    quint32 NewEntry(QStringView text);

    std::vector<QStringView> m_strings;
    QHash<QStringView, quint32> m_index;
    // The entries of the texts of one character below 0x80, found without hashing: a score
    // report is mostly such texts, grades and small counts. Such texts are not in m_index.
    std::array<quint32, 0x80> m_asciiEntries = MakeNoEntries();
    static constexpr std::array<quint32, 0x80> MakeNoEntries() {
        std::array<quint32, 0x80> entries{};
        entries.fill(kNoEntry);
        return entries;
    }
    quint32 m_references = 0;
    qsizetype m_characters = 0;  // of every entry
};
