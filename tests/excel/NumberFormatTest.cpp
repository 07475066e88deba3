/*
 * Checks the strings that CellNumberFormat's builders return and what they leave in the object's
 * code field. One table pairs a call with the exact format code it must give, and one loop runs
 * each row on a fresh object, comparing both the returned string and the stored one. The remaining
 * tests cover what the table can't show: the code of a newly made object, and the text Fraction
 * reports when its two arguments compete.
 */
#include "excel/CellNumberFormat.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

struct FormatCase {
    const char* call;
    // Takes the object by reference so that the loop can look at its code field after the call,
    // not just at the returned string.
    std::function<QString(CellNumberFormat&)> build;
    const char16_t* code;
};

// Besides ordinary values the rows fix the edge ones. A negative digit count acts as 0, so
// Number(1, -3) equals Number(1, 0). Selectors without a meaning of their own share a code:
// Number(7, 3) has no thousands separator, like 0, and Currency(2, -1) shows $, like 0. General()
// only returns its code, so its row does the storing itself.
const FormatCase kCases[] = {
    {"General()", [](auto& f) { return f.code = CellNumberFormat::General(); }, u"G/通用格式"},
    {"Text()", [](auto& f) { return f.Text(); }, u"@"},
    {"Number(1, 2)", [](auto& f) { return f.Number(1, 2); }, u"#,##0.00_ "},
    {"Number(1, 0)", [](auto& f) { return f.Number(1, 0); }, u"#,##0_ "},
    {"Number(1, -3)", [](auto& f) { return f.Number(1, -3); }, u"#,##0_ "},
    {"Number(0, 0)", [](auto& f) { return f.Number(0, 0); }, u"0_ "},
    {"Number(7, 3)", [](auto& f) { return f.Number(7, 3); }, u"0.000_ "},
    {"Currency(1, 2)", [](auto& f) { return f.Currency(1, 2); }, u"￥#,##0.00;￥-#,##0.00"},
    {"Currency(0, 0)", [](auto& f) { return f.Currency(0, 0); }, u"$#,##0;$-#,##0"},
    {"Currency(2, -1)", [](auto& f) { return f.Currency(2, -1); }, u"$#,##0;$-#,##0"},
    {"Date(1)", [](auto& f) { return f.Date(1); }, u"yyyy\"年\"m\"月\"d\"日\";@"},
    {"Date(0)", [](auto& f) { return f.Date(0); }, u"yyyy-m-d;@"},
    {"DateTime(1)", [](auto& f) { return f.DateTime(1); },
     u"yyyy\"年\"m\"月\"d\"日\" h\"时\"mm\"分\"ss\"秒\";@"},
    {"DateTime(2)", [](auto& f) { return f.DateTime(2); }, u"yyyy-m-d h:mm:ss;@"},
    {"Time(1)", [](auto& f) { return f.Time(1); }, u"h\"时\"mm\"分\"ss\"秒\";@"},
    {"Time(0)", [](auto& f) { return f.Time(0); }, u"h:mm:ss;@"},
    {"Percent(0)", [](auto& f) { return f.Percent(0); }, u"0%"},
    {"Percent(2)", [](auto& f) { return f.Percent(2); }, u"0.00%"},
    {"Percent(-1)", [](auto& f) { return f.Percent(-1); }, u"0%"},
    {"Scientific(0)", [](auto& f) { return f.Scientific(0); }, u"0.E+00"},
    {"Scientific(3)", [](auto& f) { return f.Scientific(3); }, u"0.000E+00"},
    {"Fraction(0, 0)", [](auto& f) { return f.Fraction(0, 0); }, u"# ?/1"},
    {"Fraction(3, 0)", [](auto& f) { return f.Fraction(3, 0); }, u"# ?/???"},
    {"Fraction(0, 8)", [](auto& f) { return f.Fraction(0, 8); }, u"# ?/8"},
    {"Fraction(-2, -5)", [](auto& f) { return f.Fraction(-2, -5); }, u"# ?/1"},
    {"ChineseNumerals(1)", [](auto& f) { return f.ChineseNumerals(1); },
     u"[DBNum1][$-804]G/通用格式"},
    {"ChineseNumerals(0)", [](auto& f) { return f.ChineseNumerals(0); },
     u"[DBNum2][$-804]G/通用格式"},
    {"LeadingZeros(0)", [](auto& f) { return f.LeadingZeros(0); }, u"0"},
    {"LeadingZeros(4)", [](auto& f) { return f.LeadingZeros(4); }, u"0000"},
};

TEST(CellNumberFormat, BuildersProduceTheLocaleCodesAndKeepThem) {
    for (const FormatCase& c : kCases) {
        CellNumberFormat format;
        // Starting from another code exposes a builder that returns its result without storing it.
        format.Text();  // a code that no case below produces twice
        const QString returned = c.build(format);
        const QString expected = QString::fromUtf16(c.code);
        EXPECT_EQ(returned, expected) << c.call;
        EXPECT_EQ(format.code, expected) << c.call << " must replace the stored code";
    }
}

TEST(CellNumberFormat, StartsAsGeneral) {
    EXPECT_EQ(CellNumberFormat().code, QStringLiteral("G/通用格式"));
}

// A digit count wins over a fixed denominator: 2 and 16 give two question marks, not /16. The
// third argument is optional and changes only whether the message is delivered.
TEST(CellNumberFormat, FractionWithBothArgumentsSaysSoAndTakesTheDigits) {
    CellNumberFormat format;
    QString conflict;
    EXPECT_EQ(format.Fraction(2, 16, &conflict), QStringLiteral("# ?/??"));
    EXPECT_EQ(conflict, QStringLiteral("分母位数和固定数只能设置一个,默认返回分母位数的设置!"));
    EXPECT_EQ(format.Fraction(2, 16), QStringLiteral("# ?/??")) << "without a place for the text";

    // One argument alone is no conflict.
    for (const auto& [digits, denominator] : {std::pair(3, 0), std::pair(0, 8), std::pair(0, 0)}) {
        // A new string for each pair, so a message from one pass can't be mistaken for the next
        // one's.
        QString none;
        format.Fraction(digits, denominator, &none);
        EXPECT_TRUE(none.isEmpty()) << digits << "/" << denominator;
    }
}

}  // namespace
