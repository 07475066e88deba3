#pragma once

#include <QString>

// A number format code in the form the simplified-Chinese locale of the spreadsheet uses. Each
// builder replaces the code and returns it.
struct CellNumberFormat {
    QString code = General();

    static QString General() { return QStringLiteral("G/通用格式"); }

    QString Text();
    QString Number(int thousands, int decimals);
    QString Currency(int yuan, int decimals);
    QString Date(int longForm);
    QString DateTime(int longForm);
    QString Time(int longForm);
    QString Percent(int decimals);
    QString Scientific(int decimals);
    // Both arguments above 0: the digit count wins, and *conflict (when given) receives the
    // information message that says so; otherwise it is left alone.
    QString Fraction(int digits, int denominator, QString* conflict = nullptr);
    QString ChineseNumerals(int lowerCase);
    QString LeadingZeros(int digits);

private:
    QString Set(QString newCode);
};
