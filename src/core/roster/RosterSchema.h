#pragma once

#include <QString>

#include <optional>

// The roster database: its file, its tables and every statement the program sends to it.
// Table names are fixed texts of this file, never outside input; the verse lookups take the
// characters of a name only as bound parameters.
namespace Roster {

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
// A column's heading where a window shows it: the stored names stay Chinese in every language,
// since they are the file's own, but the teacher reads them in the interface's language.
QString FieldTitle(const QString& column);

// A number as the teacher types it into a score column: ASCII or full-width digits, blanks
// around them, 0 to kMaxNumber; an empty cell is 0. Nothing when the text is anything else.
std::optional<int> ParseNumber(const QString& text);

// "CREATE TABLE %s ( %s )"
QString CreateTable(const QString& table, const QString& columns);
// "select * from %s"
QString SelectAll(const QString& table);
// "delete from %s"
QString DeleteAll(const QString& table);
// A new student of the import into _name_ten: ?1 序号, ?2 姓名, with 总分 and 今日 0.
QString InsertTen();
// Every student of _name_ten into _name_abc, in stored order, with no grades and 今日 ''.
QString CopyNamesIntoGrades();
// Verse lines containing both bound characters (?1 and ?2), in stored order.
QString VerseWithBoth();
// Verse lines containing either bound character, in stored order.
QString VerseWithEither();
}  // namespace Roster

// The tables the draw keeps beside the roster. They are added to an existing roster at start-up
// and leave the three tables above as they are, for the other programs that read them.
namespace Roster {

// Students absent on a day: 序号 of the current scoring mode's table, 日期 as YYYY-MM-DD.
inline constexpr char kAbsentTable[] = "_absent";
inline constexpr char kAbsentColumns[] = " 序号 INTEGER, 日期 VARCHAR(10)";
inline constexpr char kDateColumn[] = "日期";

// Students already called in the current round, per scoring mode.
inline constexpr char kRoundTable[] = "_round";
inline constexpr char kRoundColumns[] = " 模式 INTEGER, 序号 INTEGER";

// Every draw and score: 结果 is empty until the drawn student is scored, 之前今日 holds 今日 as it
// was before the score, 撤销 becomes 1 when the score is taken back.
inline constexpr char kHistoryTable[] = "_history";
inline constexpr char kHistoryColumns[] =
    " 时间 VARCHAR(19), 模式 INTEGER, 序号 INTEGER, 姓名 VARCHAR(20), 结果 VARCHAR(2),"
    " 之前今日 VARCHAR(2), 撤销 INTEGER";
inline constexpr char kTimeColumn[] = "时间";
inline constexpr char kModeColumn[] = "模式";
inline constexpr char kResultColumn[] = "结果";
inline constexpr char kPreviousTodayColumn[] = "之前今日";
inline constexpr char kUndoneColumn[] = "撤销";

}  // namespace Roster
