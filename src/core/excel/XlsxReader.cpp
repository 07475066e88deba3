/*
 * Turns the bytes of an .xlsx archive into a Workbook by following relationships from the archive
 * root to the workbook part, and from there to the shared strings and the worksheets. Shared
 * strings are loaded before the sheets, because cells refer to them by index. Shared strings and
 * sheets go first through the fast XmlScanner and, if that attempt fails, again through
 * QXmlStreamReader, so the parsing code is templated on the reader and must tolerate being run
 * twice. Relationship parts and the workbook part use QXmlStreamReader directly. One cell count
 * runs across the sheets to cap the whole workbook.
 */
#include "excel/XlsxReader.h"

#include "excel/CellRect.h"
#include "excel/ExcelError.h"
#include "excel/XmlScanner.h"
#include "excel/ZipArchive.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

const QString kRootRelationships = QStringLiteral("_rels/.rels");
const QString kDefaultWorkbookPart = QStringLiteral("xl/workbook.xml");
// Relationship types are compared by their last segment, which is the same in the transitional
// and the strict namespaces.
const QString kOfficeDocumentType = QStringLiteral("/officeDocument");
const QString kWorksheetType = QStringLiteral("/worksheet");
const QString kSharedStringsType = QStringLiteral("/sharedStrings");

struct Relationship {
    QString type;
    QString target;  // a part name within the archive
};

ExcelError Damaged(const QString& part, const QString& why) {
    return ExcelError(
        QCoreApplication::translate("XlsxReader", "部件“%1”已损坏（%2）").arg(part, why));
}

// Resolves a relationship target against the folder of the part that names it.
QString ResolvePart(const QString& sourcePart, const QString& target) {
    // A target with a leading slash starts at the archive root, so the segments stay empty.
    // Otherwise the source's folder is the base: "xl/workbook.xml" with "worksheets/sheet1.xml"
    // gives "xl/worksheets/sheet1.xml". An empty source splits into one empty segment, which
    // removeLast drops.
    QStringList segments;
    if (!target.startsWith(u'/')) {
        segments = sourcePart.split(u'/');
        segments.removeLast();
    }
    for (const QString& segment : target.split(u'/', Qt::SkipEmptyParts)) {
        // A ".." at the root is ignored, so the result cannot climb out of the archive.
        if (segment == QStringLiteral("..")) {
            if (!segments.isEmpty())
                segments.removeLast();
        } else if (segment != QStringLiteral(".")) {
            segments.append(segment);
        }
    }
    return segments.join(u'/');
}

// "xl/workbook.xml" becomes "xl/_rels/workbook.xml.rels". Without a slash lastIndexOf gives -1, so
// the folder is empty and the name stays whole.
QString RelationshipsPartOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) +
           QStringLiteral(".rels");
}

// Undoes the _xHHHH_ escapes the format uses for characters XML cannot carry.
QString Unescape(QString text) {
    qsizetype from = 0;
    for (;;) {
        from = text.indexOf(QStringLiteral("_x"), from);
        // An escape takes 7 characters, so a match closer to the end than that cannot be one, nor
        // can a later match.
        if (from < 0 || from + 7 > text.size())
            return text;
        bool ok = false;
        const uint code = text.mid(from + 2, 4).toUInt(&ok, 16);
        if (ok && text[from + 6] == u'_')
            text.replace(from, 7, QChar(char16_t(code)));
        // Steps past the decoded character, or past an underscore that began no escape, so decoded
        // output is not decoded again: "_x005F_x0041_" becomes "_x0041_" and stays that way.
        ++from;
    }
}

void CheckXml(const QXmlStreamReader& xml, const QString& part) {
    if (xml.hasError())
        throw Damaged(part, xml.errorString());
}

// The id attribute of the relationships namespace (r:id), whatever its prefix.
QString RelationshipId(const QXmlStreamAttributes& attributes) {
    for (const QXmlStreamAttribute& attribute : attributes)
        if (attribute.name() == QStringLiteral("id") && !attribute.namespaceUri().isEmpty())
            return attribute.value().toString();
    return {};
}

// Applies both size limits: the total is given to the archive once, the limit for one part with
// each read. Optional parts go through Part, and those the workbook cannot do without through
// RequiredPart, which throws.
class Package {
public:
    explicit Package(const QByteArray& data) : m_zip(data, XlsxReader::kMaxTotalBytes) {}

    std::optional<QByteArray> Part(const QString& name) {
        return m_zip.Read(name, XlsxReader::kMaxPartBytes);
    }

    QByteArray RequiredPart(const QString& name) {
        auto bytes = Part(name);
        if (!bytes)
            throw ExcelError(QCoreApplication::translate("XlsxReader", "缺少部件“%1”").arg(name));
        return *bytes;
    }

    // Maps relationship ids to types and resolved part names. An empty sourcePart stands for the
    // archive itself. A part without a relationships file gives an empty map, not an error.
    QHash<QString, Relationship> Relationships(const QString& sourcePart) {
        QHash<QString, Relationship> relationships;
        const QString part =
            sourcePart.isEmpty() ? kRootRelationships : RelationshipsPartOf(sourcePart);
        const auto bytes = Part(part);
        if (!bytes)
            return relationships;
        QXmlStreamReader xml(*bytes);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != QStringLiteral("Relationship"))
                continue;
            const auto attributes = xml.attributes();
            // External targets lie outside the archive, so resolving them to a part name would be
            // meaningless.
            if (attributes.value(QStringLiteral("TargetMode")) == QStringLiteral("External"))
                continue;
            relationships.insert(
                attributes.value(QStringLiteral("Id")).toString(),
                {attributes.value(QStringLiteral("Type")).toString(),
                 ResolvePart(sourcePart, attributes.value(QStringLiteral("Target")).toString())});
        }
        // atEnd is also true after an error, so only this check tells a complete part from one
        // that broke off.
        CheckXml(xml, part);
        return relationships;
    }

private:
    ZipArchive m_zip;
};

// QXmlStreamReader under the names of XmlScanner, for the parts the scanner leaves to it.
class StreamReader {
public:
    explicit StreamReader(const QByteArray& bytes) : m_xml(bytes) {}

    void ReadNext() { m_xml.readNext(); }
    bool AtEnd() const { return m_xml.atEnd(); }
    bool IsStartElement() const { return m_xml.isStartElement(); }
    bool IsEndElement() const { return m_xml.isEndElement(); }
    QStringView Name() const { return m_xml.name(); }
    QString Attribute(QLatin1String qualifiedName) const {
        return m_xml.attributes().value(qualifiedName).toString();
    }
    // With its default behaviour readElementText raises an error on a child element; the loop then
    // ends and Check reports it.
    QString ReadElementText() { return m_xml.readElementText(); }
    const QXmlStreamReader& Reader() const { return m_xml; }

private:
    QXmlStreamReader m_xml;
};

// Where QXmlStreamReader stops at an error, the scanner has raised Unsupported already.
void Check(const StreamReader& xml, const QString& part) {
    CheckXml(xml.Reader(), part);
}
// Overload resolution picks this one for the scanner, so the templates can call Check without
// knowing their reader.
void Check(const XmlScanner&, const QString&) {}

// Reads a part with XmlScanner; when the scanner stops, or the part turns out to be damaged,
// reads it again with QXmlStreamReader, which finds and words the error the teacher sees.
template <typename Read>
auto ReadXml(const QByteArray& bytes, const Read& read) {
    // read may run twice on the same bytes, so it must reset any outside state it changes. An
    // ExcelError is swallowed here too, since the second run meets the same fault and throws it
    // then; errors from the second run reach the caller.
    try {
        XmlScanner scanner(bytes);
        return read(scanner);
    } catch (const XmlScanner::Unsupported&) {
    } catch (const ExcelError&) {
    }
    StreamReader reader(bytes);
    return read(reader);
}

// The position in the returned list is the index that cells use, so an item without text is
// appended as well; skipping it would shift later strings. The pieces of a rich text item are
// joined in current until the item ends.
template <typename Xml>
QStringList ReadSharedStrings(Xml& xml, const QString& part) {
    QStringList strings;
    QString current;
    bool inItem = false;
    int phoneticDepth = 0;  // text of phonetic runs is a reading aid, not cell text
    while (!xml.AtEnd()) {
        xml.ReadNext();
        if (xml.IsStartElement()) {
            if (xml.Name() == QLatin1String("si")) {
                inItem = true;
                current.clear();
            } else if (xml.Name() == QLatin1String("rPh")) {
                ++phoneticDepth;
            } else if (inItem && phoneticDepth == 0 && xml.Name() == QLatin1String("t")) {
                current += xml.ReadElementText();
            }
        } else if (xml.IsEndElement()) {
            if (xml.Name() == QLatin1String("si")) {
                strings.append(Unescape(current));
                inItem = false;
            } else if (xml.Name() == QLatin1String("rPh")) {
                --phoneticDepth;
            }
        }
    }
    Check(xml, part);
    return strings;
}

// Parses one sheet part with either reader. It keeps references, so its arguments must outlive it,
// and m_cellCount is the caller's running total over all sheets.
template <typename Xml>
class SheetParser {
public:
    SheetParser(Xml& xml, Worksheet& sheet, const QStringList& strings, qint64& cellCount,
                const QString& part)
        : m_xml(xml), m_sheet(sheet), m_strings(strings), m_cellCount(cellCount), m_part(part) {}

    void Parse() {
        int row = 0;
        int column = 0;
        while (!m_xml.AtEnd()) {
            m_xml.ReadNext();
            if (!m_xml.IsStartElement())
                continue;
            if (m_xml.Name() == QLatin1String("row")) {
                const QString r = m_xml.Attribute(QLatin1String("r"));
                // A row without a number follows the previous one. toInt gives 0 for text that is
                // no number, which the range check below refuses.
                row = r.isEmpty() ? row + 1 : r.toInt();
                column = 0;
                if (row < 1 || row > kSheetMaxRows)
                    throw Damaged(
                        m_part,
                        QCoreApplication::translate("XlsxReader", "行号 %1 超出范围").arg(r));
            } else if (m_xml.Name() == QLatin1String("c")) {
                const QString ref = m_xml.Attribute(QLatin1String("r"));
                // A cell without an address takes the next column: after "C5" column is 3, so it
                // lands in D5. An address overrides the row as well as the column.
                if (ref.isEmpty()) {
                    ++column;
                } else {
                    const auto pos = ParseA1(ref);
                    if (!pos)
                        throw Damaged(
                            m_part, QCoreApplication::translate("XlsxReader", "单元格地址“%1”无效")
                                        .arg(ref));
                    row = pos->row;
                    column = pos->column;
                }
                // A row of 0 means that a cell without an address came before any row element.
                if (row < 1 || column > kSheetMaxColumns)
                    throw Damaged(
                        m_part, QCoreApplication::translate("XlsxReader", "单元格超出工作表范围"));
                ReadCell(row, column, m_xml.Attribute(QLatin1String("t")));
            }
        }
        Check(m_xml, m_part);
    }

private:
    // Reads on to the cell's end tag, so Parse resumes after it. The type is passed in because the
    // start tag's attributes are gone once the reader moves.
    void ReadCell(int row, int column, const QString& type) {
        QString value;
        QString inlineText;
        bool hasValue = false;
        int phoneticDepth = 0;
        while (!m_xml.AtEnd()) {
            m_xml.ReadNext();
            // ReadElementText has already consumed the end tags of v and t, so they do not turn up
            // here. Formula text is passed over, as only v and t are read.
            if (m_xml.IsEndElement() && m_xml.Name() == QLatin1String("c"))
                break;
            if (m_xml.IsEndElement() && m_xml.Name() == QLatin1String("rPh"))
                --phoneticDepth;
            if (!m_xml.IsStartElement())
                continue;
            if (m_xml.Name() == QLatin1String("v")) {
                value = m_xml.ReadElementText();
                hasValue = true;
            } else if (m_xml.Name() == QLatin1String("rPh")) {
                ++phoneticDepth;
            } else if (m_xml.Name() == QLatin1String("t") && phoneticDepth == 0) {
                inlineText += m_xml.ReadElementText();
                hasValue = true;
            }
        }
        Check(m_xml, m_part);
        // A cell with neither v nor t, such as one that carries just a format, leaves the sheet
        // untouched.
        if (!hasValue)
            return;

        CellValue cell;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            // The index is checked before the lookup: with 3 strings, "2" picks the last one and
            // "3" is damage. Without a shared strings part the list is empty and every index
            // fails.
            if (!ok || index < 0 || index >= m_strings.size())
                throw Damaged(
                    m_part,
                    QCoreApplication::translate("XlsxReader", "共享字符串编号“%1”无效").arg(value));
            cell = m_strings[index];
        } else if (type == QLatin1String("inlineStr")) {
            cell = Unescape(inlineText);
        } else if (type == QLatin1String("b")) {
            cell = value.trimmed() == QLatin1String("1") ||
                   value.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        } else if (type == QLatin1String("str") || type == QLatin1String("e") ||
                   type == QLatin1String("d")) {
            cell = Unescape(value);
        } else if (const auto number = XlsxReader::NumberValue(value)) {
            cell = *number;
        } else {
            // What cannot be read as a number is kept as text, not refused.
            cell = value;
        }
        if (IsEmptyValue(cell))
            return;
        // Empty values have returned above and do not count. The cell that reaches the limit is
        // still accepted; the next one throws.
        if (++m_cellCount > Workbook::kMaxReadCells)
            throw ExcelError(QCoreApplication::translate("XlsxReader", "工作簿的单元格太多"));
        m_sheet.SetValue(row, column, std::move(cell));
    }

    Xml& m_xml;
    Worksheet& m_sheet;
    const QStringList& m_strings;
    qint64& m_cellCount;
    const QString& m_part;
};

std::unique_ptr<Workbook> ReadPackage(const QByteArray& data, const QString& path) {
    Package package(data);

    // Stays in force when the root relationships name no office document.
    QString workbookPart = kDefaultWorkbookPart;
    for (const Relationship& relationship : package.Relationships({}))
        if (relationship.type.endsWith(kOfficeDocumentType))
            workbookPart = relationship.target;
    const auto relationships = package.Relationships(workbookPart);

    QStringList strings;
    for (const Relationship& relationship : relationships)
        if (relationship.type.endsWith(kSharedStringsType))
            if (const auto bytes = package.Part(relationship.target))
                strings = ReadXml(
                    *bytes, [&](auto& xml) { return ReadSharedStrings(xml, relationship.target); });

    struct SheetEntry {
        QString name;
        QString part;
    };
    std::vector<SheetEntry> entries;
    // The active tab counts every sheet; chart and macro sheets are no worksheets and hold no
    // cells to read, so they are left out of the workbook.
    int activeTab = 0;
    // tab counts all sheet elements, entries just the worksheets. With a chart sheet, A and B and
    // an activeTab of 2, B is reached at tab 2 while entries holds one sheet, so activeSheet is 1.
    // If the active tab is no worksheet, activeSheet stays 0.
    int tab = 0;
    int activeSheet = 0;
    QXmlStreamReader xml(package.RequiredPart(workbookPart));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QStringLiteral("workbookView") &&
            xml.attributes().hasAttribute(QStringLiteral("activeTab"))) {
            activeTab = xml.attributes().value(QStringLiteral("activeTab")).toInt();
        } else if (xml.name() == QStringLiteral("sheet")) {
            // A sheet element names its part only through the relationship id; one whose id is
            // unknown is left out but still counted as a tab.
            const auto it = relationships.constFind(RelationshipId(xml.attributes()));
            if (it != relationships.constEnd() && it->type.endsWith(kWorksheetType)) {
                if (tab == activeTab)
                    activeSheet = int(entries.size());
                entries.push_back(
                    {xml.attributes().value(QStringLiteral("name")).toString(), it->target});
            }
            ++tab;
        }
    }
    CheckXml(xml, workbookPart);

    auto book = std::make_unique<Workbook>(Workbook::Origin::Xlsx, path);
    qint64 cellCount = 0;
    for (const SheetEntry& entry : entries) {
        const QByteArray bytes = package.RequiredPart(entry.part);
        const qint64 cellsBefore = cellCount;
        book->AppendSheet(ReadXml(bytes, [&](auto& xml) {
            // A second attempt by ReadXml must not count the first one's cells again: with 1,000
            // cells before and 400 read when the scanner stopped, it restarts from 1,000, not
            // 1,400. The Worksheet is created anew for the same reason.
            cellCount = cellsBefore;
            auto sheet = std::make_shared<Worksheet>(entry.name);
            SheetParser(xml, *sheet, strings, cellCount, entry.part).Parse();
            return sheet;
        }));
    }
    book->SetActiveIndex(activeSheet);
    return book;
}

}  // namespace

std::optional<double> XlsxReader::NumberValue(const QString& text) {
    // The largest 15-digit number is below 2^53, up to which a double holds each whole number
    // exactly.
    constexpr qsizetype kExactDigits = 15;
    const bool negative = text.startsWith(u'-');
    const QStringView digits = QStringView(text).sliced(negative ? 1 : 0);
    if (digits.isEmpty() || digits.size() > kExactDigits ||
        !std::all_of(digits.begin(), digits.end(),
                     [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        bool ok = false;
        const double number = text.trimmed().toDouble(&ok);
        return ok ? std::optional(number) : std::nullopt;
    }
    qint64 whole = 0;
    for (const QChar digit : digits)
        whole = whole * 10 + (digit.unicode() - u'0');
    // "-120" builds 1, 12, 120 and gives -120. Negating after the conversion keeps the sign of
    // "-0", which a qint64 would lose.
    return negative ? -double(whole) : double(whole);
}

// Errors raised in ReadPackage name at most a part or an address, not the file, so the path goes
// to WhileReading along with the work.
std::unique_ptr<Workbook> XlsxReader::Read(const QByteArray& data, const QString& path) {
    return ExcelError::WhileReading(path, [&data, &path] { return ReadPackage(data, path); });
}
