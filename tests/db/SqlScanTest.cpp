/*
 * Holds two hand-written text scans to the regular expressions they stand for. Both tests feed
 * their texts to one helper, which runs pattern and scan on the same text and requires the same
 * answer, whether that is a match or none. One test picks texts at the edges of the patterns; the
 * other generates thousands near them.
 */
#include "db/SqlScan.h"

#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <random>

namespace {

// The patterns the scans stand for, as the recordset used them.
const QRegularExpression kBracketedNumber(QStringLiteral(R"(\(\s*(\d+)\s*\))"));
const QRegularExpression kLeadingSelect(QStringLiteral(R"(^\s*select\s)"),
                                        QRegularExpression::CaseInsensitiveOption);

// The number is compared by its digits, the select scan by position: the offset just past the one
// blank after the word, or -1. For "  \n sElEcT\r*" that is 4 + 6 + 1 = 11.
void ExpectSameAsPatterns(const QString& text) {
    SCOPED_TRACE(text.toStdString());
    const QRegularExpressionMatch number = kBracketedNumber.match(text);
    const std::optional<QStringView> scanned = SqlScan::BracketedNumber(text);
    ASSERT_EQ(scanned.has_value(), number.hasMatch());
    if (scanned) {
        EXPECT_EQ(scanned->toString(), number.captured(1));
    }

    const QRegularExpressionMatch select = kLeadingSelect.match(text);
    EXPECT_EQ(SqlScan::AfterLeadingSelect(text), select.hasMatch() ? select.capturedEnd() : -1);
}

// The cases probe where a scan easily drifts from its pattern: a first bracket that fails before a
// later one fits, as in T(a)(7), digits and blanks outside ASCII, and U+017F, which caseless
// matching takes for an s. The \x1c literal is split so that the 5 is not read as part of the
// escape.
TEST(SqlScanTest, ChosenCasesMatchThePatterns) {
    for (const char16_t* text : {u"",
                                 u"VARCHAR(20)",
                                 u"CHAR( 8 )",
                                 u"TEXT(\v12\f)",
                                 u"VARCHAR( 1 2)",
                                 u"X(\u0663)",
                                 u"T(12",
                                 u"T(a)(7)",
                                 u"T((7))",
                                 u"T(99999999999999999999)",
                                 u"T(\x1c"
                                 u"5)",
                                 u"T(\u00a05)",
                                 u"select a from b",
                                 u"SELECT\tx",
                                 u"  \n sElEcT\r*",
                                 u"\u017Felect x",
                                 u"\u017FELECT\vx",
                                 u"selec x",
                                 u"select",
                                 u"selectx",
                                 u"select\u00a0x",
                                 u"\u00a0select x",
                                 u"\x85select x",
                                 u"select\u2028x",
                                 u" (select 1)",
                                 u"\u0130select x"}) {
        ExpectSameAsPatterns(QString::fromUtf16(text));
    }
}

// Random texts over the characters that matter to either pattern, and some that look like them.
TEST(SqlScanTest, RandomTextsMatchThePatterns) {
    const QString alphabet = QString::fromUtf16(
        u"()0123456789 \t\n\v\f\r\u00a0\u0085\u2028\u3000\u0663sSeElLcCtT"
        u"\u017F\u212Aabx*");
    // The fixed seed lets a failing run be repeated.
    std::mt19937 random(17);
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<qsizetype> pick(0, alphabet.size() - 1);
    std::bernoulli_distribution startWithSelect(0.5);
    for (int i = 0; i < 20000; ++i) {
        // Purely random letters would hardly ever spell the word, so about half the texts start
        // from it and get up to 12 characters inserted anywhere, including inside it.
        QString text = startWithSelect(random) ? QStringLiteral("select") : QString();
        for (int n = length(random); n > 0; --n)
            text.insert(std::uniform_int_distribution<qsizetype>(0, text.size())(random),
                        alphabet[pick(random)]);
        ExpectSameAsPatterns(text);
        // One differing text is enough; going on could report thousands more.
        if (HasFailure())
            return;
    }
}

}  // namespace
