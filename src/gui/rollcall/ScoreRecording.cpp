/*
 * Saves a score directly in the student's row of the ten-point or grade table, over the shared
 * connection and recordset. RecordPoints and RecordGrade supply just the column changes as a
 * callback. RecordInRow finds the row, runs the callback, saves, and turns a missing row or a
 * DbError into an error box and false.
 */
#include "rollcall/ScoreRecording.h"

#include "app/Globals.h"
#include "app/UserMessage.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/DbRecordset.h"
#include "db/RosterSchema.h"

#include <functional>

namespace ScoreRecording {
namespace {

const QString kToday = QStringLiteral("今日");

// Opens the row of table whose 序号 is sequence, lets change alter it and saves it.
bool RecordInRow(const char* table, int sequence, const std::function<void(DbRecordset&)>& change) {
    // The recordset is shared, so each return below comes after a Close; one left open would get
    // in the way of the next Open.
    DbRecordset& recordset = SharedRecordset();
    try {
        recordset.Open(Roster::SelectBySequence(QLatin1String(table), sequence), SharedConnection(),
                       adOpenStatic, adLockOptimistic, adCmdText);
        if (recordset.IsEOF()) {
            recordset.Close();
            ShowErrorBox(QStringLiteral("名单中没有序号为 %1 的学生，成绩没有记下。"
                                        "名单可能在点名之后被修改了。")
                             .arg(sequence));
            return false;
        }
        change(recordset);
        recordset.Update();
        recordset.Close();
        return true;
    } catch (const DbError& error) {
        // Closing drops whatever was changed but not saved: the row stays as it was.
        recordset.Close();
        ShowErrorBox(error.Description());
        return false;
    }
}

}  // namespace

bool RecordPoints(int sequence, int score) {
    return RecordInRow(Roster::kTenTable, sequence, [score](DbRecordset& row) {
        const QString total = QStringLiteral("总分");
        row.PutInt(kToday, score);
        // Adds to the stored total: with 总分 at 42, a score of 7 saves 今日 as 7 and 总分 as 49.
        row.PutInt(total, row.GetInt(total) + score);
    });
}

bool RecordGrade(int sequence, const QString& letter) {
    return RecordInRow(Roster::kGradeTable, sequence, [&letter](DbRecordset& row) {
        row.PutString(kToday, letter);
        // The letter is also the column name, so it must match a counter column: "B" with a count
        // of 3 makes it 4.
        row.PutInt(letter, row.GetInt(letter) + 1);
    });
}

}  // namespace ScoreRecording
