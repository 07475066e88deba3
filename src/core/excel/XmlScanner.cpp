/*
 * Walks XML bytes in place with one cursor, m_pos, and reports them as a sequence of start and end
 * tags. ReadNext checks and passes the text before a tag, then hands over to ReadStartTag or
 * ReadEndTag; ReadElementText takes its place after a start tag when the text itself is wanted.
 * The stack of open elements and the list of prefixes in scope grow with start tags and shrink
 * together in CloseElement. Names and attribute values stay views into the input until a caller
 * asks for a QString. A throw leaves the cursor in mid-markup, so the scanner cannot be resumed
 * after one.
 */
#include "excel/XmlScanner.h"

#include <cstring>

namespace {

constexpr QByteArrayView kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// Namespace names no prefix may be bound to.
constexpr QByteArrayView kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr QByteArrayView kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";
constexpr char32_t kMaxCharacter = 0x10FFFF;
constexpr char32_t kByteOrderMark = 0xFEFF;
// Attributes of one element and prefixes in scope are checked against each other one by one;
// more than spreadsheet programs write are left to QXmlStreamReader.
constexpr std::size_t kMaxAttributes = 64;
constexpr std::size_t kMaxPrefixes = 64;

// Compares bytes, case included. The size test comes first so that memcmp stays inside both views.
bool Same(QByteArrayView a, QByteArrayView b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), std::size_t(a.size())) == 0;
}

// Takes uchar because plain char may be signed: bytes from 0x80 up then fail each range here
// instead of turning negative. The colon is left out, as ReadName handles it separately.
bool IsNameStart(uchar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsNameChar(uchar c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Characters XML allows, less the C1 controls and the byte order mark: readers differ on those
// (QXmlStreamReader drops a byte order mark wherever it stands), so they are left to it.
bool IsPlainCharacter(char32_t c) {
    return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c < 0x7F) ||
           (c > 0x9F && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD && c != kByteOrderMark) ||
           (c >= 0x10000 && c <= kMaxCharacter);
}

// Gives -1 for whatever is no digit of the base, so 'a' is 10 in base 16 but -1 in base 10.
int DigitValue(char c, int base) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Where a prefix ends in a qualified name, or -1. Names are short: a loop beats a general search.
qsizetype Colon(QByteArrayView name) {
    for (qsizetype i = 0; i < name.size(); ++i)
        if (name[i] == ':')
            return i;
    return -1;
}

// QString holds UTF-16, so a character above U+FFFF goes in as two units: U+1F600 becomes D83D
// DE00.
void Append(QString& text, char32_t c) {
    if (QChar::requiresSurrogates(c)) {
        text.append(QChar(QChar::highSurrogate(c)));
        text.append(QChar(QChar::lowSurrogate(c)));
    } else {
        text.append(QChar(char16_t(c)));
    }
}

}  // namespace

// Copies nothing: m_pos, m_name, the attributes and the open names all point into xml, whose bytes
// must outlive the scanner.
XmlScanner::XmlScanner(QByteArrayView xml) : m_pos(xml.data()), m_end(xml.data() + xml.size()) {
    if (xml.startsWith(kUtf8ByteOrderMark))
        m_pos += kUtf8ByteOrderMark.size();
    // Another instruction whose name merely begins with "xml" gets in here too, but
    // ReadDeclaration demands white space next and raises Unsupported.
    if (QByteArrayView(m_pos, m_end - m_pos).startsWith("<?xml") && m_end - m_pos > 5) {
        m_pos += 5;
        ReadDeclaration();
    }
}

void XmlScanner::ReadDeclaration() {
    // version="1.0", then optionally encoding="UTF-8" and standalone="yes" or "no".
    auto value = [this](QByteArrayView name) {
        if (!AtSpace())
            throw Unsupported{};
        SkipSpace();
        if (!QByteArrayView(m_pos, m_end - m_pos).startsWith(name))
            throw Unsupported{};
        m_pos += name.size();
        SkipSpace();
        Expect('=');
        SkipSpace();
        if (m_pos == m_end || (*m_pos != '"' && *m_pos != '\''))
            throw Unsupported{};
        const char quote = *m_pos++;
        const char* start = m_pos;
        while (m_pos < m_end && *m_pos != quote)
            ++m_pos;
        if (m_pos == m_end)
            throw Unsupported{};
        // The length is taken from m_pos before the increment, which then steps over the closing
        // quote.
        return QByteArrayView(start, m_pos++ - start);
    };
    // Looks ahead past white space and puts the cursor back, because value() has to see that white
    // space itself.
    auto next = [this](QByteArrayView name) {
        const char* at = m_pos;
        SkipSpace();
        const bool present = QByteArrayView(m_pos, m_end - m_pos).startsWith(name);
        m_pos = at;
        return present;
    };
    if (!Same(value("version"), "1.0"))
        throw Unsupported{};
    // The pairs are tried in this fixed order; one out of order or unknown is not consumed and
    // fails at Expect('?') below.
    if (next("encoding") && value("encoding").compare("UTF-8", Qt::CaseInsensitive) != 0)
        throw Unsupported{};
    if (next("standalone")) {
        const QByteArrayView standalone = value("standalone");
        if (!Same(standalone, "yes") && !Same(standalone, "no"))
            throw Unsupported{};
    }
    SkipSpace();
    Expect('?');
    Expect('>');
}

void XmlScanner::ReadNext() {
    if (m_token == Token::EndOfDocument)
        return;
    // The second half of an empty-element tag: <c/> was reported as a start tag, and now its end
    // is reported without moving the cursor. m_name still holds the right name.
    if (m_token == Token::StartElement && m_emptyElement) {
        m_emptyElement = false;
        m_token = Token::EndElement;
        CloseElement();
        return;
    }
    // Passing null checks the text without decoding it, so a malformed reference raises
    // Unsupported even in text nobody reads.
    const bool content = ReadText(nullptr);
    if (content && m_open.empty())
        throw Unsupported{};  // text outside the root element
    // ReadText stops at '<' or at the end of the input. The end is acceptable once a root element
    // has been seen and every element is closed.
    if (m_pos == m_end) {
        if (!m_open.empty() || !m_rootSeen)
            throw Unsupported{};
        m_token = Token::EndOfDocument;
        return;
    }
    if (m_end - m_pos < 2 || m_pos[1] == '?' || m_pos[1] == '!')
        throw Unsupported{};
    if (m_pos[1] == '/') {
        ReadEndTag();
        return;
    }
    if (m_open.empty() && m_rootSeen)
        throw Unsupported{};  // a second root element
    ReadStartTag();
}

void XmlScanner::ReadStartTag() {
    ++m_pos;
    const QByteArrayView name = ReadName();
    // Remembered before the attributes add prefixes, so that CloseElement can drop exactly those
    // declared on this element.
    const std::size_t firstPrefix = m_prefixes.size();
    m_attributes.clear();
    for (;;) {
        const bool spaced = AtSpace();
        SkipSpace();
        if (m_pos == m_end)
            throw Unsupported{};
        if (*m_pos == '>') {
            ++m_pos;
            m_emptyElement = false;
            break;
        }
        if (*m_pos == '/') {
            ++m_pos;
            Expect('>');
            m_emptyElement = true;
            break;
        }
        // White space may be missing before '>' or '/', but not before an attribute: a="1"b="2"
        // raises Unsupported.
        if (!spaced)
            throw Unsupported{};
        const QByteArrayView attribute = ReadName();
        SkipSpace();
        Expect('=');
        SkipSpace();
        if (m_pos == m_end || (*m_pos != '"' && *m_pos != '\''))
            throw Unsupported{};
        const char quote = *m_pos++;
        const char* start = m_pos;
        while (m_pos < m_end && *m_pos != quote) {
            const uchar c = uchar(*m_pos);
            // White space would be normalised; references are left to QXmlStreamReader.
            if (c == '<' || c == '&' || c < 0x20 || c == 0x7F)
                throw Unsupported{};
            // The value is checked here character by character, so Attribute can later decode it
            // without further tests.
            if (c < 0x80)
                ++m_pos;
            else
                ReadUtf8();
        }
        if (m_pos == m_end)
            throw Unsupported{};
        const QByteArrayView value(start, m_pos - start);
        ++m_pos;
        if (Same(attribute, "xmlns") || attribute.startsWith("xmlns:")) {
            if (Same(value, kXmlNamespace) || Same(value, kXmlnsNamespace))
                throw Unsupported{};
            // A default namespace is not recorded, since names without a prefix need no
            // declaration.
            if (!Same(attribute, "xmlns")) {
                // Cuts off the six characters of "xmlns:", so "xmlns:r" declares "r".
                const QByteArrayView prefix = attribute.sliced(6);
                if (value.isEmpty() || Same(prefix, "xml") || Same(prefix, "xmlns"))
                    throw Unsupported{};
                m_prefixes.push_back(prefix);
            }
        }
        m_attributes.push_back({attribute, value});
        // Attributes count for this element alone, prefixes for all open elements together.
        // Exactly 64 of either still pass.
        if (m_attributes.size() > kMaxAttributes || m_prefixes.size() > kMaxPrefixes)
            throw Unsupported{};
    }
    // Prefixes are checked after the whole tag is read, because an element may use a prefix that
    // its own attributes declare, as in <x:a xmlns:x="u">.
    CheckAttributes(firstPrefix);
    const qsizetype colon = Colon(name);
    if (colon >= 0 && (Same(name.first(colon), "xml") || Same(name.first(colon), "xmlns") ||
                       !PrefixDeclared(name.first(colon))))
        throw Unsupported{};
    m_open.push_back({name, firstPrefix});
    m_rootSeen = true;
    m_name = LocalName(name);
    m_token = Token::StartElement;
}

// Looks up attribute prefixes in the whole scope, ancestors included, but compares declarations
// from firstPrefix on: an inner element may redeclare a prefix of an outer one.
void XmlScanner::CheckAttributes(std::size_t firstPrefix) {
    // Two attributes of one local name could be the same attribute under two prefixes: rare
    // enough to leave to QXmlStreamReader.
    for (std::size_t i = 0; i < m_attributes.size(); ++i) {
        const QByteArrayView name = m_attributes[i].name;
        const qsizetype colon = Colon(name);
        if (colon >= 0 && !Same(name.first(colon), "xmlns") && !Same(name.first(colon), "xml") &&
            !PrefixDeclared(name.first(colon)))
            throw Unsupported{};
        const QLatin1String local = LocalName(name);
        for (std::size_t j = 0; j < i; ++j)
            if (LocalName(m_attributes[j].name) == local)
                throw Unsupported{};
    }
    // Prefixes declared twice on one element.
    for (std::size_t i = firstPrefix; i < m_prefixes.size(); ++i)
        for (std::size_t j = firstPrefix; j < i; ++j)
            if (Same(m_prefixes[i], m_prefixes[j]))
                throw Unsupported{};
}

// Expects the cursor on "</", which both callers have checked. The qualified name must equal that
// of the innermost open element, prefix included.
void XmlScanner::ReadEndTag() {
    m_pos += 2;
    const QByteArrayView name = ReadName();
    SkipSpace();
    Expect('>');
    if (m_open.empty() || !Same(m_open.back().name, name))
        throw Unsupported{};
    m_name = LocalName(name);
    m_token = Token::EndElement;
    CloseElement();
}

// Needs an open element. If one prefix was in scope before an element that declared two more, the
// list shrinks from three back to one. The count must be read before pop_back removes it.
void XmlScanner::CloseElement() {
    m_prefixes.resize(m_open.back().prefixes);
    m_open.pop_back();
}

QByteArrayView XmlScanner::ReadName() {
    const char* start = m_pos;
    if (m_pos == m_end || !IsNameStart(uchar(*m_pos)))
        throw Unsupported{};
    ++m_pos;
    bool colon = false;
    while (m_pos < m_end) {
        const uchar c = uchar(*m_pos);
        if (IsNameChar(c)) {
            ++m_pos;
        } else if (c == ':' && !colon && m_end - m_pos > 1 && IsNameStart(uchar(m_pos[1]))) {
            colon = true;
            m_pos += 2;
        } else if (c == ':' || c >= 0x80) {
            throw Unsupported{};
        } else {
            break;
        }
    }
    return QByteArrayView(start, m_pos - start);
}

// Returns a view of the input, "row" for "x:row". Latin-1 is exact here because ReadName lets only
// ASCII through.
QLatin1String XmlScanner::LocalName(QByteArrayView name) const {
    const qsizetype colon = Colon(name);
    const QByteArrayView local = colon < 0 ? name : name.sliced(colon + 1);
    return QLatin1String(local.data(), local.size());
}

bool XmlScanner::PrefixDeclared(QByteArrayView prefix) const {
    for (const QByteArrayView declared : m_prefixes)
        if (Same(declared, prefix))
            return true;
    return false;
}

QString XmlScanner::Attribute(QLatin1String qualifiedName) const {
    for (const Attr& attribute : m_attributes)
        if (Same(attribute.name, QByteArrayView(qualifiedName.data(), qualifiedName.size())))
            return QString::fromUtf8(attribute.value);
    return {};
}

QString XmlScanner::ReadElementText() {
    if (m_token != Token::StartElement)
        throw Unsupported{};
    // An empty-element tag has no end tag to read, so its end is made up here as in ReadNext, and
    // the next ReadNext moves on instead of reporting it again.
    if (m_emptyElement) {
        m_emptyElement = false;
        m_token = Token::EndElement;
        CloseElement();
        return {};
    }
    QString text;
    ReadText(&text);
    // The text ended at '<' or at the end of the input; anything but an end tag there, such as a
    // child element or a CDATA section, raises Unsupported.
    if (m_end - m_pos < 2 || m_pos[1] != '/')
        throw Unsupported{};
    ReadEndTag();
    return text;
}

// Appends whole runs of bytes at once and breaks a run only at a reference. For "a&amp;b" it
// appends "a", then '&', then "b".
bool XmlScanner::ReadText(QString* text) {
    bool content = false;
    const char* run = m_pos;  // the part not yet appended to text
    auto flush = [&] {
        if (text && m_pos > run)
            text->append(QString::fromUtf8(run, m_pos - run));
    };
    while (m_pos < m_end) {
        const uchar c = uchar(*m_pos);
        if (c == '<')
            break;
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            // Line ends in text that is read would be normalised; elsewhere they are skipped.
            if (c == '\r' && text)
                throw Unsupported{};
            ++m_pos;
            continue;
        }
        // A reference counts as content even when it stands for a space.
        content = true;
        if (c == '&') {
            // Must come before the cursor moves past '&', or the ampersand would end up in the
            // run.
            flush();
            ++m_pos;
            const char32_t character = ReadReference();
            if (text)
                Append(*text, character);
            run = m_pos;
        } else if (c >= 0x80) {
            // Called for its check and its step alone; the bytes stay in the run and flush decodes
            // them.
            ReadUtf8();
        } else if (c < 0x20 || c == 0x7F ||
                   (c == ']' && QByteArrayView(m_pos, m_end - m_pos).startsWith("]]>"))) {
            throw Unsupported{};
        } else {
            ++m_pos;
        }
    }
    flush();
    return content;
}

// Looks at no more than 12 bytes for the ';', so a stray '&' does not scan the rest of the input.
char32_t XmlScanner::ReadReference() {
    const char* start = m_pos;
    while (m_pos < m_end && *m_pos != ';' && m_pos - start < 12)
        ++m_pos;
    if (m_pos == m_end || *m_pos != ';')
        throw Unsupported{};
    const QByteArrayView name(start, m_pos - start);
    ++m_pos;
    if (name.startsWith('#')) {
        // Only a lower-case 'x' marks hexadecimal. In "#X41" the 'X' is taken for a decimal digit
        // and refused.
        const bool hex = name.size() > 1 && name[1] == 'x';
        const QByteArrayView digits = name.sliced(hex ? 2 : 1);
        if (digits.isEmpty())
            throw Unsupported{};
        char32_t character = 0;
        for (const char digit : digits) {
            const int value = DigitValue(digit, hex ? 16 : 10);
            if (value < 0)
                throw Unsupported{};
            // For "#x4E2D" the value runs 4, 78, 1250, 20013. Testing the limit after each digit
            // keeps the next multiplication within 32 bits.
            character = character * (hex ? 16 : 10) + char32_t(value);
            if (character > kMaxCharacter)
                throw Unsupported{};
        }
        if (!IsPlainCharacter(character))
            throw Unsupported{};
        return character;
    }
    if (Same(name, "lt"))
        return '<';
    if (Same(name, "gt"))
        return '>';
    if (Same(name, "amp"))
        return '&';
    if (Same(name, "quot"))
        return '"';
    if (Same(name, "apos"))
        return '\'';
    throw Unsupported{};
}

char32_t XmlScanner::ReadUtf8() {
    const uchar lead = uchar(*m_pos);
    // Bytes from 0x80 to 0xC1 give 0: they are continuation bytes or could start nothing but an
    // over-long form. Leads above 0xF4 would exceed U+10FFFF.
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || m_end - m_pos < length)
        throw Unsupported{};
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for two, three or four
    // bytes. E4 B8 AD thus gives 4, 0x138 and 0x4E2D.
    char32_t character = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const uchar next = uchar(m_pos[i]);
        if ((next & 0xC0) != 0x80)
            throw Unsupported{};
        character = character << 6 | (next & 0x3F);
    }
    // Over-long forms and surrogates are no characters.
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (character < smallest || (character >= 0xD800 && character <= 0xDFFF) ||
        !IsPlainCharacter(character))
        throw Unsupported{};
    m_pos += length;
    return character;
}

// False at the end of the input, which is also what stops SkipSpace there.
bool XmlScanner::AtSpace() const {
    return m_pos < m_end && (*m_pos == ' ' || *m_pos == '\t' || *m_pos == '\n' || *m_pos == '\r');
}

void XmlScanner::SkipSpace() {
    while (AtSpace())
        ++m_pos;
}

void XmlScanner::Expect(char c) {
    if (m_pos == m_end || *m_pos != c)
        throw Unsupported{};
    ++m_pos;
}
