/*
 * Opens files that are damaged, protected, oversized, of the wrong kind or not there, and checks
 * that the editor raises a readable error and keeps its state. Each table row names a file and a
 * piece of text its error must contain. The fixture turns that name into a path, either to a
 * stored sample or to something it builds in a temporary folder. The one test then tries the file
 * twice with the same editor, first closed and then holding a good workbook.
 */
#include "excel/BiffRecords.h"
#include "excel/BiffStream.h"
#include "excel/CompoundFile.h"
#include "excel/WorkbookEditor.h"
#include "excel/WorkbookFile.h"

#include "support/TestPaths.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

constexpr quint16 kFilePass = 0x002F;
constexpr quint16 kXorObfuscation = 0;

// A workbook stream that starts as Excel's protected workbooks do: BOF, then FILEPASS, then
// records that only the password would make readable.
QByteArray PasswordProtectedXls() {
    BiffStream stream;
    ByteWriter bof;
    bof.U16(Biff::kBiff8Version);
    bof.U16(Biff::kWorkbookGlobals);
    bof.U16(Biff::kBuild);
    bof.U16(Biff::kBuildYear);
    bof.U32(0);
    bof.U32(Biff::kLowestBiffVersion);
    stream.Record(Biff::kBof, bof);
    ByteWriter filePass;
    filePass.U16(kXorObfuscation);
    filePass.U16(0x1234);  // key
    filePass.U16(0xABCD);  // verifier
    stream.Record(kFilePass, filePass);
    stream.Record(Biff::kCodePage, QByteArray("\x5A\x9C", 2));
    stream.Record(Biff::kBoundSheet, QByteArray(14, '\x77'));
    stream.Record(Biff::kEof, QByteArray());
    // Long enough to live in normal sectors like a real workbook.
    stream.Record(0x00EF, QByteArray(6000, '\x11'));
    // The stream name is part of the format: BIFF8 workbooks use "Workbook", while the Excel 95
    // case below uses "Book". At over 6000 bytes the stream passes the 4096 below which compound
    // files store streams in small sectors.
    return CompoundFile::Build(QStringLiteral("Workbook"), stream.Data());
}

// A failed ASSERT returns from this helper only; the caller carries on, though the test is marked
// as failed.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

// One unreadable input and what its error must say.
struct BadCase {
    const char* name;
    const char* file;          // under tests/data/excel, or made by the test
    const char16_t* mentions;  // a part of the description the teacher sees
};

// Prints the file name when a case fails, in place of the struct's bytes.
void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.file;
}

// The limits are probed just outside or far beyond: a sheet ends at column XFD, so XFE1 is one
// column too far, and row 2000000 lies past the last row, 1048576. Where the text expected is
// merely the file name, no particular wording is required.
const BadCase kCases[] = {
    {"TextFile", "not-a-workbook.xls", u"不是 Excel 工作簿"},
    {"EmptyFile", "empty.xls", u"不是 Excel 工作簿"},
    {"TruncatedXls", "truncated.xls", u"truncated.xls"},
    {"TruncatedXlsx", "truncated.xlsx", u"truncated.xlsx"},
    {"CorruptZip", "corrupt.xlsx", u"已损坏"},
    {"ZipWithoutWorkbook", "no-workbook.xlsx", u"xl/workbook.xml"},
    {"MalformedXml", "bad-xml.xlsx", u"sheet1.xml"},
    {"SharedStringBeyondTable", "bad-string-index.xlsx", u"99"},
    {"RowBeyondTheSheet", "absurd-row.xlsx", u"2000000"},
    {"ColumnBeyondTheSheet", "absurd-column.xlsx", u"XFE1"},
    {"ZipBomb", "zip-bomb.xlsx", u"过大"},
    {"PasswordProtected", "protected.xls", u"密码"},
    {"Excel95", "excel95.xls", u"Excel 95"},
    {"EncryptedXlsx", "encrypted.xlsx", u"密码"},
    {"MissingFile", "missing.xls", u"missing.xls"},
    {"Folder", "folder.xls", u"文件夹"},
    {"TooLarge", "huge.xlsx", u"太大"},
};

class BadInputTest : public ::testing::TestWithParam<BadCase> {
protected:
    // Fixtures under tests/data/excel, or files this test makes in its folder.
    QString PathOf(const char* file) {
        // The name alone decides what happens: known names are made on the spot, the others are
        // taken from the sample folder. It runs twice per test, so making the same file again must
        // be harmless.
        const QString name = QString::fromUtf8(file);
        const QString made = m_dir.FilePath(name);
        if (name == QStringLiteral("empty.xls")) {
            WriteTextFile(made, QString());
        } else if (name == QStringLiteral("protected.xls")) {
            WriteFile(made, PasswordProtectedXls());
        } else if (name == QStringLiteral("excel95.xls")) {
            // Only a BOF with the older version number and an EOF: enough to tell the version,
            // with no content to read.
            BiffStream stream;
            ByteWriter bof;
            bof.U16(0x0500);  // BIFF5
            bof.U16(Biff::kWorkbookGlobals);
            stream.Record(Biff::kBof, bof);
            stream.Record(Biff::kEof, QByteArray());
            WriteFile(made, CompoundFile::Build(QStringLiteral("Book"), stream.Data()));
        } else if (name == QStringLiteral("encrypted.xlsx")) {
            // A password-protected .xlsx is a compound file holding the encrypted package.
            WriteFile(made, CompoundFile::Build(QStringLiteral("EncryptedPackage"),
                                                QByteArray(5000, '\x5A')));
        } else if (name == QStringLiteral("huge.xlsx")) {
            // Sparse: the size is refused before a byte is read.
            QFile huge(made);
            // Starts with the zip signature, as a real .xlsx does, and ends up one byte over the
            // limit, so size is what rules it out.
            EXPECT_TRUE(huge.open(QIODevice::WriteOnly) && huge.write("PK\x03\x04") == 4 &&
                        huge.resize(WorkbookFile::kMaxFileSize + 1));
        } else if (name == QStringLiteral("folder.xls")) {
            // On the second call the folder exists already; mkdir then returns false, which is
            // ignored.
            QDir(m_dir.Path()).mkdir(name);
        } else if (name != QStringLiteral("missing.xls")) {
            return TestPaths::Data() + QStringLiteral("/excel/") + name;
        }
        return made;
    }

    ScopedWorkDir m_dir;
};

TEST_P(BadInputTest, OpenBookRaisesAClearErrorAndKeepsWhatWasOpen) {
    const BadCase& c = GetParam();
    WorkbookEditor book;
    // The order matters because the editor is shared: the first failure must leave it closed, or
    // the second pass would not start from a known state.
    for (const bool holding : {false, true}) {
        SCOPED_TRACE(holding ? "holding a workbook" : "closed");
        if (holding) {
            book.OpenBook(TestPaths::Data() + QStringLiteral("/excel/roster.xls"));
            book.SelectSheet(QStringLiteral("名单"));
        }
        // Compared as a pointer, so even an equal workbook loaded afresh in its place would be
        // noticed.
        const Workbook* before = book.Book();
        const QString pathBefore = book.Path();
        try {
            book.OpenBook(PathOf(c.file));
            FAIL() << "opened " << c.file;
        } catch (const ExcelError& error) {
            EXPECT_TRUE(error.Description().contains(QString::fromUtf16(c.mentions)))
                << error.Description().toStdString();
            // The table's text may describe only the fault, so the file name is required
            // separately.
            EXPECT_TRUE(error.Description().contains(QString::fromUtf8(c.file)))
                << "names the file: " << error.Description().toStdString();
        }
        EXPECT_EQ(book.Book(), before);
        EXPECT_EQ(book.Path(), pathBefore);
        EXPECT_EQ(book.IsOpen(), holding);
        if (holding) {
            // An unchanged pointer does not prove the contents survived; reading a cell through
            // the selected sheet does.
            EXPECT_EQ(book.GetCellText(4, 2), QStringLiteral("欧阳修")) << "still readable";
        }
    }
}

// Uses the plain name field because file names contain dots and dashes, which GoogleTest does not
// accept in test names.
INSTANTIATE_TEST_SUITE_P(Files, BadInputTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
