#pragma once

#include "excel/BiffStream.h"

#include <QHash>
#include <QStringView>

#include <vector>

// The shared string table of a workbook: every text cell refers to one entry. Written as an SST
// record continued by CONTINUE records, then EXTSST, the index readers use to find entries.
// The table holds views of the texts, which must outlive it: it lives while one workbook is
// written, and the workbook's cells hold the texts.
class SharedStrings {
public:
    // The entry of a text, adding it when new; counts one more reference.
    quint32 Add(QStringView text);
    // What WriteTo writes comes to about this many bytes, and not much more.
    qsizetype SizeEstimate() const;

    void WriteTo(BiffStream& stream) const;

private:
    std::vector<QStringView> m_strings;
    QHash<QStringView, quint32> m_index;
    quint32 m_references = 0;
    qsizetype m_characters = 0;  // of every entry
};
