#include "excel/XlsxReader.h"

#include "excel/CellRect.h"
#include "excel/ExcelError.h"
#include "excel/ZipArchive.h"

#include <QDir>
#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>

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
    return ExcelError(QStringLiteral("部件“%1”已损坏（%2）").arg(part, why));
}

// Resolves a relationship target against the folder of the part that names it.
QString ResolvePart(const QString& sourcePart, const QString& target) {
    QStringList segments;
    if (!target.startsWith(u'/')) {
        segments = sourcePart.split(u'/');
        segments.removeLast();
    }
    for (const QString& segment : target.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == QStringLiteral("..")) {
            if (!segments.isEmpty())
                segments.removeLast();
        } else if (segment != QStringLiteral(".")) {
            segments.append(segment);
        }
    }
    return segments.join(u'/');
}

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
        if (from < 0 || from + 7 > text.size())
            return text;
        bool ok = false;
        const uint code = text.mid(from + 2, 4).toUInt(&ok, 16);
        if (ok && text[from + 6] == u'_')
            text.replace(from, 7, QChar(char16_t(code)));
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

class Package {
public:
    explicit Package(const QByteArray& data) : m_zip(data, XlsxReader::kMaxTotalBytes) {}

    std::optional<QByteArray> Part(const QString& name) {
        return m_zip.Read(name, XlsxReader::kMaxPartBytes);
    }

    QByteArray RequiredPart(const QString& name) {
        auto bytes = Part(name);
        if (!bytes)
            throw ExcelError(QStringLiteral("缺少部件“%1”").arg(name));
        return *bytes;
    }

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
            if (attributes.value(QStringLiteral("TargetMode")) == QStringLiteral("External"))
                continue;
            relationships.insert(
                attributes.value(QStringLiteral("Id")).toString(),
                {attributes.value(QStringLiteral("Type")).toString(),
                 ResolvePart(sourcePart, attributes.value(QStringLiteral("Target")).toString())});
        }
        CheckXml(xml, part);
        return relationships;
    }

private:
    ZipArchive m_zip;
};

QStringList ReadSharedStrings(const QByteArray& bytes, const QString& part) {
    QStringList strings;
    QXmlStreamReader xml(bytes);
    QString current;
    bool inItem = false;
    int phoneticDepth = 0;  // text of phonetic runs is a reading aid, not cell text
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QStringLiteral("si")) {
                inItem = true;
                current.clear();
            } else if (xml.name() == QStringLiteral("rPh")) {
                ++phoneticDepth;
            } else if (inItem && phoneticDepth == 0 && xml.name() == QStringLiteral("t")) {
                current += xml.readElementText();
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == QStringLiteral("si")) {
                strings.append(Unescape(current));
                inItem = false;
            } else if (xml.name() == QStringLiteral("rPh")) {
                --phoneticDepth;
            }
        }
    }
    CheckXml(xml, part);
    return strings;
}

class SheetParser {
public:
    SheetParser(Worksheet& sheet, const QStringList& strings, qint64& cellCount,
                const QString& part)
        : m_sheet(sheet), m_strings(strings), m_cellCount(cellCount), m_part(part) {}

    void Parse(const QByteArray& bytes) {
        QXmlStreamReader xml(bytes);
        int row = 0;
        int column = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QStringLiteral("row")) {
                const auto r = xml.attributes().value(QStringLiteral("r"));
                row = r.isEmpty() ? row + 1 : r.toInt();
                column = 0;
                if (row < 1 || row > kSheetMaxRows)
                    throw Damaged(m_part, QStringLiteral("行号 %1 超出范围").arg(r.toString()));
            } else if (xml.name() == QStringLiteral("c")) {
                const auto attributes = xml.attributes();
                const auto ref = attributes.value(QStringLiteral("r"));
                if (ref.isEmpty()) {
                    ++column;
                } else {
                    const auto pos = ParseA1(ref);
                    if (!pos)
                        throw Damaged(m_part,
                                      QStringLiteral("单元格地址“%1”无效").arg(ref.toString()));
                    row = pos->row;
                    column = pos->column;
                }
                if (row < 1 || column > kSheetMaxColumns)
                    throw Damaged(m_part, QStringLiteral("单元格超出工作表范围"));
                ReadCell(xml, row, column, attributes.value(QStringLiteral("t")).toString());
            }
        }
        CheckXml(xml, m_part);
    }

private:
    void ReadCell(QXmlStreamReader& xml, int row, int column, const QString& type) {
        QString value;
        QString inlineText;
        bool hasValue = false;
        int phoneticDepth = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == QStringLiteral("c"))
                break;
            if (xml.isEndElement() && xml.name() == QStringLiteral("rPh"))
                --phoneticDepth;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QStringLiteral("v")) {
                value = xml.readElementText();
                hasValue = true;
            } else if (xml.name() == QStringLiteral("rPh")) {
                ++phoneticDepth;
            } else if (xml.name() == QStringLiteral("t") && phoneticDepth == 0) {
                inlineText += xml.readElementText();
                hasValue = true;
            }
        }
        CheckXml(xml, m_part);
        if (!hasValue)
            return;

        CellValue cell;
        if (type == QStringLiteral("s")) {
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            if (!ok || index < 0 || index >= m_strings.size())
                throw Damaged(m_part, QStringLiteral("共享字符串编号“%1”无效").arg(value));
            cell = m_strings[index];
        } else if (type == QStringLiteral("inlineStr")) {
            cell = Unescape(inlineText);
        } else if (type == QStringLiteral("b")) {
            cell = value.trimmed() == QStringLiteral("1") ||
                   value.trimmed().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
        } else if (type == QStringLiteral("str") || type == QStringLiteral("e") ||
                   type == QStringLiteral("d")) {
            cell = Unescape(value);
        } else {
            bool ok = false;
            const double number = value.trimmed().toDouble(&ok);
            if (ok)
                cell = number;
            else
                cell = value;
        }
        if (IsEmptyValue(cell))
            return;
        if (++m_cellCount > Workbook::kMaxReadCells)
            throw ExcelError(QStringLiteral("工作簿的单元格太多"));
        m_sheet.SetValue(row, column, std::move(cell));
    }

    Worksheet& m_sheet;
    const QStringList& m_strings;
    qint64& m_cellCount;
    const QString& m_part;
};

std::unique_ptr<Workbook> ReadPackage(const QByteArray& data, const QString& path) {
    Package package(data);

    QString workbookPart = kDefaultWorkbookPart;
    for (const Relationship& relationship : package.Relationships({}))
        if (relationship.type.endsWith(kOfficeDocumentType))
            workbookPart = relationship.target;
    const auto relationships = package.Relationships(workbookPart);

    QStringList strings;
    for (const Relationship& relationship : relationships)
        if (relationship.type.endsWith(kSharedStringsType))
            if (const auto bytes = package.Part(relationship.target))
                strings = ReadSharedStrings(*bytes, relationship.target);

    struct SheetEntry {
        QString name;
        QString part;
    };
    std::vector<SheetEntry> entries;
    // The active tab counts every sheet; chart and macro sheets are no worksheets and hold no
    // cells to read, so they are left out of the workbook.
    int activeTab = 0;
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
        auto sheet = std::make_shared<Worksheet>(entry.name);
        SheetParser(*sheet, strings, cellCount, entry.part).Parse(package.RequiredPart(entry.part));
        book->AppendSheet(std::move(sheet));
    }
    book->SetActiveIndex(activeSheet);
    return book;
}

}  // namespace

std::unique_ptr<Workbook> XlsxReader::Read(const QByteArray& data, const QString& path) {
    try {
        return ReadPackage(data, path);
    } catch (const ExcelError& error) {
        throw ExcelError(QStringLiteral("无法读取“%1”：%2。")
                             .arg(QDir::toNativeSeparators(path), error.Description()));
    }
}
