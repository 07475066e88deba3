/*
 * Walks the text by index to find a bracketed number or a leading select, with shared helpers for
 * blanks and digits. The number comes back as a view into the caller's text, so it is valid only
 * while that text lives.
 */
#include "db/SqlScan.h"

#include <string_view>

namespace SqlScan {

namespace {

// Tab to carriage return are five consecutive codes, so the range also takes in \n, \v and \f.
bool IsBlank(QChar c) {
    return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
}

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

qsizetype SkipBlanks(QStringView text, qsizetype at) {
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    return at;
}

}  // namespace

std::optional<QStringView> BracketedNumber(QStringView text) {
    // A bracket that does not fit is passed over and the search goes on at the next: "f(x)(12)"
    // gives 12, while "(10,2)" gives nothing.
    for (qsizetype open = text.indexOf(QLatin1Char('(')); open >= 0;
         open = text.indexOf(QLatin1Char('('), open + 1)) {
        const qsizetype first = SkipBlanks(text, open + 1);
        qsizetype end = first;
        while (end < text.size() && IsDigit(text[end]))
            ++end;
        if (end == first)
            continue;
        const qsizetype close = SkipBlanks(text, end);
        if (close < text.size() && text[close] == QLatin1Char(')'))
            return text.sliced(first, end - first);
    }
    return std::nullopt;
}

qsizetype AfterLeadingSelect(QStringView statement) {
    static constexpr char16_t kWord[] = u"select";
    qsizetype at = SkipBlanks(statement, 0);
    // The view leaves out the array's closing zero, which would otherwise be compared as a seventh
    // letter.
    for (const char16_t letter : std::u16string_view(kWord)) {
        if (at == statement.size())
            return -1;
        const char16_t c = statement[at].unicode();
        const bool same =
            c == letter || c == letter - u'a' + u'A' || (letter == u's' && c == u'\u017F');
        if (!same)
            return -1;
        ++at;
    }
    // "select a" gives 7, the place of the a; a statement ending right after the word gives -1.
    return at < statement.size() && IsBlank(statement[at]) ? at + 1 : -1;
}

}  // namespace SqlScan
