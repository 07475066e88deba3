#pragma once

#include <QByteArrayView>
#include <QLatin1String>
#include <QString>

#include <vector>

// Reads the plain XML that spreadsheet programs write, several times faster than
// QXmlStreamReader: UTF-8, elements, attributes, the predefined entities and character
// references. Whatever lies outside that plain form raises Unsupported: comments, processing
// instructions and a document type, CDATA sections, other encodings, entity references or line
// ends in attribute values, line ends in the text read, and every kind of malformed markup. The
// caller then reads the part with QXmlStreamReader, which gives the same results and words the
// errors; so the scanner only ever accepts documents that QXmlStreamReader reads the same way.
//
// It offers the calls of QXmlStreamReader that the part readers use, under the same names.
class XmlScanner {
public:
    struct Unsupported {};

    explicit XmlScanner(QByteArrayView xml);

    // Moves to the next start or end tag (an empty-element tag gives both, one after the other),
    // or to the end of the document.
    void ReadNext();
    bool AtEnd() const { return m_token == Token::EndOfDocument; }
    bool IsStartElement() const { return m_token == Token::StartElement; }
    bool IsEndElement() const { return m_token == Token::EndElement; }
    // The local name of the element of the current tag.
    QLatin1String Name() const { return m_name; }
    // At a start tag: the value of its attribute of exactly this qualified name, "" without one.
    QString Attribute(QLatin1String qualifiedName) const;
    // At a start tag: the text up to its end tag, which becomes the current tag. Elements inside
    // raise Unsupported.
    QString ReadElementText();

private:
    enum class Token { None, StartElement, EndElement, EndOfDocument };
    struct Attr {
        QByteArrayView name;
        QByteArrayView value;
    };
    struct Open {
        QByteArrayView name;
        std::size_t prefixes;  // namespace prefixes declared before this element
    };

    void ReadDeclaration();
    void ReadStartTag();
    void ReadEndTag();
    void CloseElement();
    // A name from the current position: ASCII letters, digits, '_', '-', '.' and one ':'.
    QByteArrayView ReadName();
    QLatin1String LocalName(QByteArrayView name) const;
    bool PrefixDeclared(QByteArrayView prefix) const;
    void CheckAttributes(std::size_t firstPrefix);
    void SkipSpace();
    bool AtSpace() const;
    // Checks character data up to the next '<' and moves there; appends it decoded to text when
    // given. Returns whether it held more than white space.
    bool ReadText(QString* text);
    // A reference after its '&'; its character.
    char32_t ReadReference();
    // One UTF-8 encoded character from the current position.
    char32_t ReadUtf8();
    void Expect(char c);

    const char* m_pos;
    const char* m_end;
    Token m_token = Token::None;
    bool m_emptyElement = false;  // the current start tag closes itself
    bool m_rootSeen = false;
    QLatin1String m_name;
    std::vector<Attr> m_attributes;
    std::vector<Open> m_open;
    std::vector<QByteArrayView> m_prefixes;
};
