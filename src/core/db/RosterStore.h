#pragma once

#include "config/Settings.h"
#include "db/DbConnection.h"
#include "db/DbRecordset.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// Why a roster operation failed, in words for the teacher. A failed write also says whether its
// changes could be undone: rollbackFailure is empty when the tables are as they were.
struct RosterError {
    QString description;
    QString rollbackFailure;
};

// The outcome of a roster operation: a value, or the error that kept it from one.
template <typename Value>
struct RosterResult {
    std::optional<Value> value;
    RosterError error;

    RosterResult(Value v) : value(std::move(v)) {}  // NOLINT: results convert from values
    RosterResult(RosterError e) : error(std::move(e)) {}
    explicit operator bool() const { return value.has_value(); }
    const Value& operator*() const { return *value; }
    const Value* operator->() const { return &*value; }
};

// A write gives back nothing but whether it failed.
using RosterStatus = std::optional<RosterError>;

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

// The class roster in student.mdb, reached through operations named for what the program does.
// The windows ask it; no window writes a statement.
class RosterStore {
public:
    RosterStore() = default;
    RosterStore(const RosterStore&) = delete;
    RosterStore& operator=(const RosterStore&) = delete;

    // Creates student.mdb in the working folder when it is missing, opens it and clears every
    // today mark. The file is never deleted, truncated or overwritten.
    RosterStatus Open(const QString& password);
    void Close();
    bool IsOpen() const { return m_open; }

    // Names for a draw: the number of students in the mode's table, then the thirty names the
    // panel rolls through, ending on student `chosen`.
    RosterResult<int> StudentCount(ScoringMode mode);
    RosterResult<QStringList> RollingNames(ScoringMode mode, int chosen, int count);
    // The verse for a name: a line containing both characters, else either; none when no line
    // does.
    RosterResult<std::optional<QString>> VerseFor(const QString& last, const QString& previous);

    // Ten-point: 今日 = score, 总分 grows by score. Grades: 今日 = letter, its counter grows by 1.
    RosterStatus RecordPoints(int sequence, int score);
    RosterStatus RecordGrade(int sequence, const QString& letter);

    RosterResult<std::vector<TenPointRow>> TenPointRanking(RankingPeriod period);
    RosterResult<std::vector<GradeRow>> GradeRanking(RankingPeriod period);

    // Both tables hold these names, numbered from 1, with every score at zero. Like WriteTable,
    // it starts a new round of the draw and drops the day's absent marks.
    RosterStatus ReplaceRoster(const QStringList& names);

    // The editor's table of a mode, as texts of the given columns.
    RosterResult<std::vector<QStringList>> ReadTable(ScoringMode mode, const QStringList& columns);
    // Replaces the mode's table: 序号 is the row number, integer columns take their text as
    // atoi does.
    struct EditorColumn {
        QString name;
        bool isInt;
    };
    RosterStatus WriteTable(ScoringMode mode, const std::vector<EditorColumn>& columns,
                            const std::vector<QStringList>& rows);

    // The report's content: every field name of the mode's table and the texts of `columns`.
    RosterResult<ScoreSheet> ReadSheet(ScoringMode mode, const QStringList& columns);

    // The table of a mode: the ten-point table for TenPoint, the grade table otherwise.
    static QString TableOf(ScoringMode mode);

    // The engine objects, for the start-up maintenance and the tests.
    DbConnection& Connection() { return m_connection; }

private:
    RosterStatus RecordInRow(const QString& table, int sequence,
                             const std::function<void(DbRecordset&)>& change);
    template <typename Row>
    RosterResult<std::vector<Row>> ReadRows(const QString& statement,
                                            const std::function<Row(const DbRecordset&)>& read);

    DbConnection m_connection;
    DbRecordset m_recordset;
    bool m_open = false;
};
