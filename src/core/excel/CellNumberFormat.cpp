/*
 * Puts together number format codes from a few choices and passes each through Set, which keeps it
 * in code and returns it. Flag arguments pick their first form only when they are exactly 1, and a
 * negative number of decimals counts as 0.
 */
#include "excel/CellNumberFormat.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

QString Repeat(QChar character, int count) {
    return QString(std::max(count, 0), character);
}

// "." and the decimals, or nothing when there are none.
QString DecimalPart(int decimals) {
    return decimals > 0 ? QStringLiteral(".") + Repeat(u'0', decimals) : QString();
}

}  // namespace

QString CellNumberFormat::Set(QString newCode) {
    code = std::move(newCode);
    return code;
}

QString CellNumberFormat::Text() {
    return Set(QStringLiteral("@"));
}

// Number(1, 2) gives "#,##0.00_ "; the closing "_ " leaves a gap as wide as a space.
QString CellNumberFormat::Number(int thousands, int decimals) {
    const QString head = thousands == 1 ? QStringLiteral("#,##0") : QStringLiteral("0");
    return Set(head + DecimalPart(decimals) + QStringLiteral("_ "));
}

// The part after the semicolon is for negative numbers and puts the minus behind the currency
// sign: Currency(0, 2) gives "$#,##0.00;$-#,##0.00".
QString CellNumberFormat::Currency(int yuan, int decimals) {
    const QString sign = yuan == 1 ? QStringLiteral("￥") : QStringLiteral("$");
    const QString body = QStringLiteral("#,##0") + DecimalPart(decimals);
    return Set(sign + body + u';' + sign + u'-' + body);
}

// The quoted words are literal text, and the ";@" section shows text in the cell as it stands.
QString CellNumberFormat::Date(int longForm) {
    return Set(longForm == 1 ? QStringLiteral("yyyy\"年\"m\"月\"d\"日\";@")
                             : QStringLiteral("yyyy-m-d;@"));
}

QString CellNumberFormat::DateTime(int longForm) {
    return Set(longForm == 1 ? QStringLiteral("yyyy\"年\"m\"月\"d\"日\" h\"时\"mm\"分\"ss\"秒\";@")
                             : QStringLiteral("yyyy-m-d h:mm:ss;@"));
}

QString CellNumberFormat::Time(int longForm) {
    return Set(longForm == 1 ? QStringLiteral("h\"时\"mm\"分\"ss\"秒\";@")
                             : QStringLiteral("h:mm:ss;@"));
}

QString CellNumberFormat::Percent(int decimals) {
    return Set(QStringLiteral("0") + DecimalPart(decimals) + u'%');
}

QString CellNumberFormat::Scientific(int decimals) {
    // The point stays even without decimals: "0.E+00".
    return Set(QStringLiteral("0.") + Repeat(u'0', decimals) + QStringLiteral("E+00"));
}

QString CellNumberFormat::Fraction(int digits, int denominator, QString* conflict) {
    if (digits > 0 && denominator > 0 && conflict)
        *conflict = QCoreApplication::translate(
            "CellNumberFormat", "分母位数和固定数只能设置一个,默认返回分母位数的设置!");
    if (digits > 0)
        return Set(QStringLiteral("# ?/") + Repeat(u'?', digits));
    if (denominator > 0)
        return Set(QStringLiteral("# ?/%1").arg(denominator));
    return Set(QStringLiteral("# ?/1"));
}

QString CellNumberFormat::ChineseNumerals(int lowerCase) {
    return Set(lowerCase == 1 ? QStringLiteral("[DBNum1][$-804]G/通用格式")
                              : QStringLiteral("[DBNum2][$-804]G/通用格式"));
}

// 5 digits give "00000", so 42 shows as 00042; a count below 1 still gives one zero.
QString CellNumberFormat::LeadingZeros(int digits) {
    return Set(Repeat(u'0', std::max(digits, 1)));
}
