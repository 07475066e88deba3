#pragma once

#include "config/Settings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

// The values the roster store reads and writes, plain data without behaviour.

struct TenPointRow {
    QString name;
    int total = 0;
    int today = 0;
};

struct GradeRow {
    QString name;
    int a = 0, b = 0, c = 0, d = 0;
    QString today;
};

enum class RankingPeriod { AllTime, Today };

// A table as text: field names, then one row of value texts per student in stored order.
struct ScoreSheet {
    QStringList fields;
    std::vector<QStringList> rows;
};

// A column the roster editor writes back: integer columns take their text as ParseNumber reads
// it.
struct EditorColumn {
    QString name;
    bool isInt = false;
};

// A drawn student as the draw recorded it.
struct DrawnStudent {
    int sequence = 1;  // 序号 in the table of the scoring mode
    QString name;
    qint64 historyRow = 0;  // the draw's row in the history; 0 when it has none
};

// A draw to record: in rounds the student is marked called, after the round starts anew when
// newRound says so.
struct DrawRecord {
    QDateTime at;
    ScoringMode mode = ScoringMode::TenPoint;
    int sequence = 0;
    QString name;
    bool inRounds = false;
    bool newRound = false;
};

// One row of the history: a draw, with its score once the student was scored.
struct HistoryEvent {
    qint64 row = 0;  // the row's rowid: newer rows have larger ones
    QString time;    // YYYY-MM-DD HH:MM:SS
    ScoringMode mode = ScoringMode::None;
    int sequence = 0;
    QString name;
    QString result;  // 0–10, A–D, or empty for a draw without a score
    QString previousToday;
    bool undone = false;
};

enum class HistoryPeriod { Today, All };

// A student of the roster with the day's mark.
struct Attendance {
    int sequence = 0;  // 序号 in the table of the scoring mode
    QString name;
    bool absent = false;
};

struct RosterBackup {
    QString path;
    QDateTime madeAt;
};
