#pragma once

#include "excel/BiffStream.h"
#include "excel/CellFormat.h"
#include "excel/XlsPalette.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <vector>

// The fonts, number formats, cell formats (XF) and palette of a workbook being written. Every
// cell format used is registered first; then WriteTo writes them in the order the format needs.
class XlsStyles {
public:
    XlsStyles();

    // The XF index for cells of this look. Throws ExcelError when the workbook has more
    // distinct looks than the format can hold.
    quint16 CellXf(const CellFormat& format);
    // FONT, FORMAT, XF, STYLE and, when colours were added, PALETTE records.
    void WriteTo(BiffStream& stream) const;

private:
    quint16 FontIndex(const std::optional<CellFont>& font);
    quint16 FormatIndex(const QString& code);
    QByteArray XfRecord(const CellFormat& format);

    XlsPalette m_palette;
    std::vector<std::pair<CellFont, quint16>> m_fonts;  // font and its colour index
    std::map<CellFont, quint16> m_fontIndex;
    std::vector<std::pair<quint16, QString>> m_formats;
    std::map<QString, quint16> m_formatIndex;
    std::vector<QByteArray> m_cellXfs;
    std::map<CellFormat, quint16> m_xfIndex;
};
