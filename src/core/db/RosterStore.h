#pragma once

#include "config/Settings.h"
#include "db/DbConnection.h"
#include "db/DbRecordset.h"
#include "db/RosterBackups.h"
#include "db/RosterResult.h"
#include "db/RosterSchema.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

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

    // The roster file the store opens, and the folder of its backups: student.mdb and backups/
    // unless told otherwise. Changed only while the store is closed.
    void UseFile(const QString& file, const QString& backupFolder);
    QString File() const { return m_file; }

    // Creates the roster file when it is missing, opens it and clears every today mark. The file
    // is never deleted, truncated or overwritten.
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

    // Both tables hold these names, numbered from 1, with every score at zero. The roster is
    // backed up first; without a backup nothing changes. Like WriteTable, it starts a new round
    // of the draw and drops the day's absent marks.
    RosterStatus ReplaceRoster(const QStringList& names);

    // The editor's table of a mode, as texts of the given columns.
    RosterResult<std::vector<QStringList>> ReadTable(ScoringMode mode, const QStringList& columns);
    // Replaces the mode's table after a backup of the roster: 序号 is the row number, integer
    // columns take their text as ParseNumber reads it. A text it refuses changes nothing.
    struct EditorColumn {
        QString name;
        bool isInt;
    };
    RosterStatus WriteTable(ScoringMode mode, const std::vector<EditorColumn>& columns,
                            const std::vector<QStringList>& rows);
    // The first integer cell that ParseNumber refuses, as a message naming its row and column;
    // empty when every one is a number.
    static QString FindBadNumber(const std::vector<EditorColumn>& columns,
                                 const std::vector<QStringList>& rows);

    // The report's content: every field name of the mode's table and the texts of `columns`.
    RosterResult<ScoreSheet> ReadSheet(ScoringMode mode, const QStringList& columns);

    // The copies taken before each replacement, and a restore of one of them: the roster as it
    // stands is backed up, the copy put in its place and opened with password.
    const RosterBackups& Backups() const { return m_backups; }
    RosterStatus Restore(const QString& backupPath, const QString& password);
    // How many students the mode's table of a roster file holds, opened with password.
    static RosterResult<int> CountStudentsIn(const QString& path, const QString& password,
                                             ScoringMode mode);

    // The table of a mode: the ten-point table for TenPoint, the grade table otherwise.
    static QString TableOf(ScoringMode mode);

    // The engine objects, for the start-up maintenance and the tests.
    DbConnection& Connection() { return m_connection; }

private:
    // Applies change to the student's row and saves it, unless change refuses.
    RosterStatus RecordInRow(const QString& table, int sequence,
                             const std::function<RosterStatus(DbRecordset&)>& change);
    template <typename Row>
    RosterResult<std::vector<Row>> ReadRows(const QString& statement,
                                            const std::function<Row(const DbRecordset&)>& read);

    RosterStatus BackUp() const;

    DbConnection m_connection;
    DbRecordset m_recordset;
    QString m_file = Roster::Field(Roster::kFileName);
    RosterBackups m_backups{m_file, QStringLiteral("backups")};
    bool m_open = false;
};
