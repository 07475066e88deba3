#pragma once

// The comparison of the .xlsx reader's XML scanner with QXmlStreamReader, shared by its tests
// and its fuzz target.
#include "excel/XmlScanner.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <optional>

namespace XmlReaderWalk {

// QXmlStreamReader under the scanner's names: the reader the scanner must agree with.
class StreamReader {
public:
    explicit StreamReader(const QByteArray& xml) : m_xml(xml) {}
    void ReadNext() { m_xml.readNext(); }
    bool AtEnd() const { return m_xml.atEnd(); }
    bool IsStartElement() const { return m_xml.isStartElement(); }
    bool IsEndElement() const { return m_xml.isEndElement(); }
    QString Name() const { return m_xml.name().toString(); }
    QString Attribute(QLatin1String name) const {
        return m_xml.attributes().value(name).toString();
    }
    QString ReadElementText() { return m_xml.readElementText(); }
    bool HasError() const { return m_xml.hasError(); }

private:
    QXmlStreamReader m_xml;
};

// Every call the part readers make, over a whole document: each tag with the attributes they
// look up, and the text of v and t elements.
template <typename Xml>
QStringList Walk(Xml& xml) {
    QStringList events;
    while (!xml.AtEnd()) {
        xml.ReadNext();
        if (xml.IsStartElement()) {
            QString event = QStringLiteral("<") + QString(xml.Name());
            for (const char* name : {"r", "t", "x:r", "xml:space"})
                event += u' ' + xml.Attribute(QLatin1String(name));
            events << event;
            if (xml.Name() == QLatin1String("v") || xml.Name() == QLatin1String("t"))
                events << QStringLiteral("\"%1\"").arg(xml.ReadElementText());
        }
        if (xml.IsEndElement())
            events << QStringLiteral("/") + QString(xml.Name());
    }
    return events;
}

// The scanner's walk, or nothing when it leaves the document to QXmlStreamReader.
inline std::optional<QStringList> ScannerWalk(const QByteArray& xml) {
    try {
        XmlScanner scanner(xml);
        return Walk(scanner);
    } catch (const XmlScanner::Unsupported&) {
        return std::nullopt;
    }
}

}  // namespace XmlReaderWalk
