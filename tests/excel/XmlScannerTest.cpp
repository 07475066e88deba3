/*
 * Feeds the same XML to the scanner under test and to QXmlStreamReader, and compares the string
 * lists that the two walks yield. In the table a document's kind fixes two outcomes: whether the
 * reference reports an error, and whether the scanner returns a walk or an empty optional.
 * Declining is the right answer for unusual but valid input as well as for broken input, because
 * another reader can take over; a walk that differs from the reference is wrong. The last test
 * repeats the comparison on parts unpacked from workbook files, and there declining counts as a
 * failure.
 */
#include "excel/XmlScanner.h"
#include "excel/ZipArchive.h"
#include "support/TestPaths.h"
#include "support/XmlReaderWalk.h"

#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <optional>

namespace {

using XmlReaderWalk::ScannerWalk;
using XmlReaderWalk::StreamReader;
using XmlReaderWalk::Walk;

enum class Kind {
    Plain,      // the scanner reads it
    Other,      // well-formed, but left to QXmlStreamReader
    Malformed,  // QXmlStreamReader reports an error; the scanner must not read it
};

// The name becomes the last part of the googletest name, so it must be unique in the table and
// hold only letters, digits and underscores.
struct Case {
    const char* name;
    Kind kind;
    QByteArray xml;
};

// Documents written as plain literals end at their first NUL, so none can hold a raw NUL byte. A
// hex escape swallows every hex digit after it, which is why ByteOrderMarkInText closes its
// literal before the 1.
const Case kCases[] = {
    {"AsSpreadsheetsWrite", Kind::Plain,
     "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
     "<worksheet xmlns=\"m\" xmlns:x14ac=\"ac\"><sheetData><row r=\"1\" x14ac:dyDescent=\"0.25\">"
     "<c r=\"A1\" t=\"s\"><v>0</v></c><c r='B1' t=\"inlineStr\"><is><t xml:space=\"preserve\">"
     " \xE5\xBC\xA0 &amp; &lt;&gt; </t></is></c><c r=\"C1\"/><c><v>\n1.5E3\t</v></c></row>"
     "</sheetData></worksheet>\r\n"},
    {"References", Kind::Plain,
     "<sst><si><t>&#24207;&#x5e8f;&#x20000;&quot;&apos;\xF0\xA0\x80\x80&#13;</t></si></sst>"},
    {"Prefixes", Kind::Plain,
     "<x:worksheet xmlns:x=\"m\"><x:sheetData x:r=\"2\"><x:row r=\"1\"><x:c r=\"A1\">"
     "<x:v>7</x:v></x:c></x:row></x:sheetData></x:worksheet>"},
    {"SpacesInTags", Kind::Plain, "<a  r = \"1\"\n t='x' ><v >1</v ><t/><c/></a >"},
    {"EmptyRoot", Kind::Plain, "<?xml version='1.0'?><worksheet/>"},
    {"Comment", Kind::Other, "<a><!-- c --><v>1</v></a>"},
    {"ProcessingInstruction", Kind::Other, "<a><?p x?></a>"},
    {"Cdata", Kind::Other, "<a><v><![CDATA[<1>]]></v></a>"},
    {"DocumentType", Kind::Other, "<!DOCTYPE a><a/>"},
    {"LineEndInText", Kind::Other, "<a><v>1\r\n2</v></a>"},
    {"TabInAttribute", Kind::Other, "<a r=\"1\t2\"/>"},
    {"ReferenceInAttribute", Kind::Other, "<a r=\"&amp;\"/>"},
    {"OtherEncoding", Kind::Other, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>"},
    {"C1Control", Kind::Other, "<a><v>\xC2\x85</v></a>"},
    {"ByteOrderMarkInText", Kind::Other,
     "<a><v>\xEF\xBB\xBF"
     "1</v></a>"},
    {"SameLocalName", Kind::Other, "<a xmlns:x=\"m\" r=\"1\" x:r=\"2\"/>"},
    {"ManyAttributes", Kind::Other,
     [] {
         // Checked pair by pair, so many are left to QXmlStreamReader.
         QByteArray xml = "<a";
         // The names run from a0 to a64 and are all different, so the document stays well-formed.
         // Comparing 65 names pair by pair takes 65 * 64 / 2 = 2080 comparisons.
         for (int i = 0; i < 65; ++i)
             xml += " a" + QByteArray::number(i) + "=\"1\"";
         return xml + "/>";
     }()},
    {"Mismatched", Kind::Malformed, "<a><b></a></b>"},
    {"Unclosed", Kind::Malformed, "<a><b></b>"},
    {"TextAfterRoot", Kind::Malformed, "<a/>x"},
    {"SecondRoot", Kind::Malformed, "<a/><b/>"},
    {"UndeclaredElementPrefix", Kind::Malformed, "<x:a/>"},
    {"UndeclaredAttributePrefix", Kind::Malformed, "<a x:r=\"1\"/>"},
    {"DuplicateAttribute", Kind::Malformed, "<a r=\"1\" r=\"2\"/>"},
    {"LessThanInAttribute", Kind::Malformed, "<a r=\"<\"/>"},
    {"UnknownEntity", Kind::Malformed, "<a>&nbsp;</a>"},
    {"ReferenceToNul", Kind::Malformed, "<a>&#0;</a>"},
    {"ReferenceBeyondUnicode", Kind::Malformed, "<a>&#x110000;</a>"},
    {"BrokenUtf8", Kind::Malformed, "<a><v>\xC3\x28</v></a>"},
    {"CdataEndInText", Kind::Malformed, "<a>]]></a>"},
    {"UnquotedAttribute", Kind::Malformed, "<a r=1/>"},
    {"AttributesRunTogether", Kind::Malformed, "<a r=\"1\"t=\"2\"/>"},
    {"ElementInValue", Kind::Malformed, "<a><v>1<b/></v></a>"},
    {"Empty", Kind::Malformed, ""},
    {"ControlCharacter", Kind::Malformed, "<a>\x01</a>"},
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class XmlScannerTest : public ::testing::TestWithParam<Case> {};

TEST_P(XmlScannerTest, ReadsOnlyWhatQXmlStreamReaderReadsAndReadsItTheSame) {
    const Case& c = GetParam();
    StreamReader reference(c.xml);
    const QStringList expected = Walk(reference);
    const std::optional<QStringList> scanned = ScannerWalk(c.xml);
    // A stream reader meets errors only as it advances, so this has to come after Walk has run the
    // reference through the document.
    EXPECT_EQ(reference.HasError(), c.kind == Kind::Malformed) << "the case is what it says";
    EXPECT_EQ(scanned.has_value(), c.kind == Kind::Plain);
    // The expectation above does not stop the test, so the optional may still be empty here and
    // must not be dereferenced unchecked.
    if (scanned) {
        EXPECT_EQ(*scanned, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, XmlScannerTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The parts other programs wrote are read by the scanner itself, not left to the fallback.
TEST(XmlScanner, ReadsThePartsOfRealWorkbooks) {
    const std::pair<const char*, std::vector<const char*>> workbooks[] = {
        {"roster.xlsx",
         {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml", "xl/worksheets/sheet5.xml"}},
        {"features.xlsx",
         {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml", "xl/sharedStrings.xml"}},
    };
    for (const auto& [file, parts] : workbooks) {
        QFile zip(TestPaths::Data() + QStringLiteral("/excel/") + QString::fromUtf8(file));
        ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
        ZipArchive archive(zip.readAll(), 1 << 24);
        for (const char* name : parts) {
            SCOPED_TRACE(std::string(file) + ": " + name);
            const auto part = archive.Read(QString::fromUtf8(name), 1 << 24);
            ASSERT_TRUE(part);
            StreamReader reference(*part);
            const QStringList expected = Walk(reference);
            ASSERT_FALSE(reference.HasError());
            const std::optional<QStringList> scanned = ScannerWalk(*part);
            // Without this assertion a scanner that declined every part would go unnoticed, since
            // the reference alone reads them correctly.
            ASSERT_TRUE(scanned);
            EXPECT_EQ(*scanned, expected);
        }
    }
}

}  // namespace
