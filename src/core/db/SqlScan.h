#pragma once

#include <QStringView>

#include <optional>

// Two small scans of SQL text that the recordset makes on every statement and column type. They
// were regular expressions; by hand they keep the program from compiling its first pattern at
// start-up, which costs about half a megabyte of PCRE2 code and compiled pattern. Each follows its
// pattern's rules exactly as QRegularExpression (PCRE2, without Unicode properties) applies them:
// a blank is one of " \t\n\v\f\r", a digit one of "0-9".
namespace SqlScan {

// The digits of the first "(n)" in text, blanks allowed around n: the pattern \(\s*(\d+)\s*\).
std::optional<QStringView> BracketedNumber(QStringView text);

// Where the rest of statement starts after a leading "select" and the one blank after it; -1
// when it does not start so. The pattern ^\s*select\s without regard to case, where "s" also
// matches the long s (U+017F), as in PCRE2's case folding.
qsizetype AfterLeadingSelect(QStringView statement);

}  // namespace SqlScan
