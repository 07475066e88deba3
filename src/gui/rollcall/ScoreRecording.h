#pragma once

#include <QString>

// Writes a score into the drawn student's row, as one open, change and update of that row.
// A missing row or a database failure is reported in a box captioned "Error" and writes
// nothing; the result then is false.
namespace ScoreRecording {

// Ten-point table: 今日 = score, 总分 grows by score.
bool RecordPoints(int sequence, int score);
// Grade table: 今日 = letter ("A" to "D"), the counter of that letter grows by 1.
bool RecordGrade(int sequence, const QString& letter);

}  // namespace ScoreRecording
