#pragma once

#include <QString>

#include <optional>

// The roster database: its file, its tables and every statement the program sends to it.
// Table names are fixed texts of this file, never outside input; the verse lookups take the
// characters of a name only as bound parameters.
namespace Roster {

inline constexpr char kProvider[] = "Microsoft.Jet.OLEDB.4.0";
inline constexpr char kFileName[] = "student.mdb";

inline constexpr char kTenTable[] = "_name_ten";
inline constexpr char kGradeTable[] = "_name_abc";
inline constexpr char kVerseTable[] = "_form";

inline constexpr char kTenColumns[] = " 序号 INTEGER, 姓名 VARCHAR(20), 总分 INTEGER, 今日 INTEGER";
inline constexpr char kGradeColumns[] =
    " 序号 INTEGER, 姓名 VARCHAR(20), A INTEGER, B INTEGER, C INTEGER, D INTEGER,今日 VARCHAR(1)";
inline constexpr char kVerseColumns[] = " 序号 INTEGER, 诗句 VARCHAR(50)";
// The width of 姓名 in both score tables, in characters.
inline constexpr int kNameChars = 20;
// The largest number an INTEGER column holds: the format's integers are 16 bits wide, and a
// larger stored value makes every reader of the row fail.
inline constexpr int kMaxNumber = 32767;

inline constexpr char kSequenceColumn[] = "序号";
inline constexpr char kNameColumn[] = "姓名";
inline constexpr char kTotalColumn[] = "总分";
inline constexpr char kTodayColumn[] = "今日";
inline constexpr char kVerseColumn[] = "诗句";

// A table or column name of this file as text.
inline QString Field(const char* name) {
    return QString::fromUtf8(name);
}

// A number as the teacher types it into a score column: ASCII or full-width digits, blanks
// around them, 0 to kMaxNumber; an empty cell is 0. Nothing when the text is anything else.
std::optional<int> ParseNumber(const QString& text);

// "CREATE TABLE %s ( %s )"
QString CreateTable(const QString& table, const QString& columns);
// "select * from %s"
QString SelectAll(const QString& table);
// "select * from %s where 序号 < %d"
QString SelectBelow(const QString& table, int sequence);
// "select * from %s where 序号 > %d"
QString SelectAbove(const QString& table, int sequence);
// "select * from %s where 序号 = %d"
QString SelectBySequence(const QString& table, int sequence);
// "delete from %s"
QString DeleteAll(const QString& table);
// Verse lines containing both bound characters (?1 and ?2), in stored order.
QString VerseWithBoth();
// Verse lines containing either bound character, in stored order.
QString VerseWithEither();
// Rankings.
QString TotalRankingTen();    // _name_ten by 总分 desc, 今日 desc
QString TotalRankingGrade();  // _name_abc by A, B, C, D desc, 今日 asc
QString TodayRankingTen();    // _name_ten by 今日 desc
QString TodayRankingGrade();  // _name_abc by 今日 asc

}  // namespace Roster
