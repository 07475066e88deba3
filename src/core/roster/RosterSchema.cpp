/*
 * Reads typed numbers, finds translated headings and builds SQL texts, which the caller runs.
 * Table names are put into the text because SQL cannot bind them, while values go in as ?1 and ?2.
 * CopyNamesIntoGrades reads what InsertTen stored, so it has to run after the last insert.
 */
#include "roster/RosterSchema.h"

#include <QCoreApplication>

namespace Roster {

std::optional<int> ParseNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    int value = 0;
    for (const QChar c : trimmed) {
        // Stays -1 for a sign, a decimal point or a blank between digits, which refuses the whole
        // text.
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (c >= u'\uff10' && c <= u'\uff19')
            digit = c.unicode() - u'\uff10';
        if (digit < 0)
            return std::nullopt;
        value = value * 10 + digit;
        // Checked after each digit, so value is at most 32767 before the next multiplication and
        // cannot overflow. For 32768, 3276 passes and the last digit is refused.
        if (value > kMaxNumber)
            return std::nullopt;
    }
    return value;
}

QString FieldTitle(const QString& column) {
    // Marks the headings for translation; the lookup below finds them by their stored name.
    static constexpr const char* kTitled[] = {
        QT_TRANSLATE_NOOP("RosterField", "序号"), QT_TRANSLATE_NOOP("RosterField", "姓名"),
        QT_TRANSLATE_NOOP("RosterField", "总分"), QT_TRANSLATE_NOOP("RosterField", "今日")};
    for (const char* titled : kTitled) {
        if (column == QString::fromUtf8(titled))
            return QCoreApplication::translate("RosterField", titled);
    }
    return column;
}

QString CreateTable(const QString& table, const QString& columns) {
    return QStringLiteral("CREATE TABLE %1 ( %2 )").arg(table, columns);
}

QString SelectAll(const QString& table) {
    return QStringLiteral("select * from %1").arg(table);
}

QString DeleteAll(const QString& table) {
    return QStringLiteral("delete from %1").arg(table);
}

QString InsertTen() {
    return QStringLiteral("insert into %1 (序号, 姓名, 总分, 今日) values (?1, ?2, 0, 0)")
        .arg(QLatin1String(kTenTable));
}

// Ordering by rowid makes the grade rows follow the ten-point rows, so both tables list the
// students alike.
QString CopyNamesIntoGrades() {
    return QStringLiteral(
               "insert into %1 (序号, 姓名, A, B, C, D, 今日) "
               "select 序号, 姓名, 0, 0, 0, 0, '' from %2 order by rowid")
        .arg(QLatin1String(kGradeTable), QLatin1String(kTenTable));
}

// Plain containment: instr() treats every character of the bound text literally, and an empty
// second character is found in every line.
QString VerseWithBoth() {
    return QStringLiteral(
               "select 诗句 from %1 where instr(诗句, ?1) > 0 and instr(诗句, ?2) > 0 "
               "order by rowid")
        .arg(QLatin1String(kVerseTable));
}

QString VerseWithEither() {
    return QStringLiteral(
               "select 诗句 from %1 where instr(诗句, ?1) > 0 or instr(诗句, ?2) > 0 "
               "order by rowid")
        .arg(QLatin1String(kVerseTable));
}

}  // namespace Roster
