// libFuzzer target: XmlScanner reads a document only where QXmlStreamReader reads it without an
// error, and then sees the same tags, attributes and texts as the part readers ask for them; a
// difference aborts.
#include "excel/XmlScanner.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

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

template <typename Xml>
QStringList Walk(Xml& xml) {
    QStringList events;
    while (!xml.AtEnd()) {
        xml.ReadNext();
        if (xml.IsStartElement()) {
            QString event = QStringLiteral("<") + QString(xml.Name());
            for (const char* name : {"r", "t", "x:r"})
                event += u' ' + xml.Attribute(QLatin1String(name));
            events << event;
            if (xml.Name() == QLatin1String("v") || xml.Name() == QLatin1String("t"))
                events << u'"' + xml.ReadElementText() + u'"';
        }
        if (xml.IsEndElement())
            events << QStringLiteral("/") + QString(xml.Name());
    }
    return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    std::optional<QStringList> scanned;
    try {
        XmlScanner scanner(bytes);
        scanned = Walk(scanner);
    } catch (const XmlScanner::Unsupported&) {
        return 0;
    }
    StreamReader reference(bytes);
    const QStringList expected = Walk(reference);
    if (reference.HasError() || expected != *scanned)
        std::abort();
    return 0;
}
