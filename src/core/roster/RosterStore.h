#pragma once

#include "config/Settings.h"
#include "roster/RosterBackups.h"
#include "roster/RosterError.h"
#include "roster/RosterRecords.h"
#include "roster/RosterSchema.h"
#include "roster/ScoresOfThisStart.h"
#include "sqlite/SqliteConnection.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <set>
#include <vector>

// The class roster in its file (student.mdb, or a class's), reached through operations named
// for what the program does. Each operation is one statement or one transaction, and returns
// its result or an error; on an error nothing was written. The windows ask it; no window writes
// a statement.
class RosterStore {
public:
    using Clock = std::function<QDateTime()>;

    // clock stamps the history and the backups; the system clock unless told otherwise.
    explicit RosterStore(Clock clock = [] { return QDateTime::currentDateTime(); });
    RosterStore(const RosterStore&) = delete;
    RosterStore& operator=(const RosterStore&) = delete;
    void UseClock(Clock clock) { m_clock = std::move(clock); }

    // The roster file the store opens, and the folder of its backups: student.mdb and backups/
    // unless told otherwise. Closes the store.
    void UseFile(const QString& file, const QString& backupFolder);
    QString File() const { return m_file; }

    // Creates the roster file when it is missing (with its tables), opens it and adds whichever
    // table is missing. Today's marks stay as they are: they are cleared only by
    // ResetTodayMarks, once per start of the program. The file is never deleted, truncated or
    // overwritten.
    RosterStatus Open(const QString& password);
    void Close();
    bool IsOpen() const { return m_connection.IsOpen(); }

    // The start-up reset: every today mark goes back to "none" (0, or no grade), in one
    // transaction; totals and grade counts stay. The scores given before it are of an earlier
    // start: an undo of one leaves 今日 as it is.
    RosterStatus ResetTodayMarks();

    // --- The draw ---
    // The number of students in the mode's table, then the names the panel rolls through,
    // ending on student `chosen`.
    RosterResult<int> StudentCount(ScoringMode mode);
    RosterResult<QStringList> RollingNames(ScoringMode mode, int chosen, int count);
    // The verse for a name: a line containing both characters, else either; none when no line
    // does.
    RosterResult<std::optional<QString>> VerseFor(const QString& last, const QString& previous);
    // Who has been called in the current round of the mode.
    RosterResult<std::set<int>> CalledInRound(ScoringMode mode);
    // Records the draw in the history (and in rounds in the round) in one transaction; returns
    // the draw's history row.
    RosterResult<qint64> RecordDraw(const DrawRecord& draw);
    // Several students drawn at once, all or none, in order; returns their history rows.
    RosterResult<std::vector<qint64>> RecordDraws(const std::vector<DrawRecord>& draws);

    // --- Absent marks: by 序号 of the mode's table, kept per day; a replaced roster drops them ---
    // Every student of the mode's table in number order, each marked absent or not on day.
    RosterResult<std::vector<Attendance>> Roll(ScoringMode mode, const QDate& day);
    RosterResult<bool> AnyAbsent(const QDate& day);
    // Makes exactly these students absent on day; the marks of other days stay.
    RosterStatus SetAbsent(const QDate& day, const std::vector<int>& sequences);

    // --- Scores, each with its history row, in one transaction ---
    // Written only to the drawn student, found by number and name: when the roster no longer
    // holds them, the error is StudentGone and nothing is written. Ten-point: 今日 = score,
    // 总分 grows by score. Grades: 今日 = letter, its counter grows by 1.
    RosterStatus RecordPoints(const DrawnStudent& student, int score);
    RosterStatus RecordGrade(const DrawnStudent& student, const QString& letter);
    // The score that Undo would take back; none when every score of mode has been.
    RosterResult<std::optional<HistoryEvent>> LastUndoable(ScoringMode mode);
    // Takes the score back: the counter loses it, 今日 gets its earlier value while it still
    // shows this score (only for a score this store gave since its start-up reset, or since it
    // was made), and the history row is marked undone. StudentGone, changing nothing, when the
    // student is no longer in the roster under that number and name.
    RosterStatus Undo(const HistoryEvent& score);

    // --- History ---
    // Up to limit events of the period, newest first, all older than row `before` (0: from the
    // newest). The next page starts before the last row of this one.
    RosterResult<std::vector<HistoryEvent>> HistoryPage(HistoryPeriod period, const QDate& today,
                                                        qint64 before, int limit);

    // --- Rankings ---
    RosterResult<std::vector<TenPointRow>> TenPointRanking(RankingPeriod period);
    RosterResult<std::vector<GradeRow>> GradeRanking(RankingPeriod period);

    // --- Replacing the roster: each backs the roster up first (without a backup nothing
    // changes), starts a new round of the draw and drops the day's absent marks ---
    // Both tables hold these names, numbered from 1, with every score at zero.
    RosterStatus ReplaceRoster(const QStringList& names);
    // The editor's table of a mode, as texts of the given columns.
    RosterResult<std::vector<QStringList>> ReadTable(ScoringMode mode, const QStringList& columns);
    // Replaces the mode's table: 序号 is the row number. A cell FindBadNumber refuses changes
    // nothing.
    RosterStatus WriteTable(ScoringMode mode, const std::vector<EditorColumn>& columns,
                            const std::vector<QStringList>& rows);
    // The first integer cell that ParseNumber refuses (NotANumber); none when every one is a
    // number.
    static RosterStatus FindBadNumber(const std::vector<EditorColumn>& columns,
                                      const std::vector<QStringList>& rows);

    // The report's content: every field name of the mode's table and the texts of `columns`.
    RosterResult<ScoreSheet> ReadSheet(ScoringMode mode, const QStringList& columns);

    // --- Backups ---
    const RosterBackups& Backups() const { return m_backups; }
    // Puts a listed copy in the roster's place and opens it with password, after a backup of
    // the roster as it stands; also when the store is closed (a roster that did not open). The
    // copy restored is never removed by it. Today's marks are the copy's.
    RosterStatus Restore(const QString& backupPath, const QString& password);
    // How many students the mode's table of a roster file holds, opened with password.
    static RosterResult<int> CountStudentsIn(const QString& path, const QString& password,
                                             ScoringMode mode);

    // The table of a mode: the ten-point table for TenPoint, the grade table otherwise.
    static QString TableOf(ScoringMode mode);

    // The connection, for maintenance and the tests' own statements.
    SqliteConnection& Connection() { return m_connection; }

private:
    RosterStatus BackUp(const QString& spared = QString()) const;
    // recorded, after given joins the scores of this start if it was written.
    RosterStatus Remember(const HistoryEvent& given, RosterStatus recorded);

    Clock m_clock;
    SqliteConnection m_connection;
    QString m_file = Roster::Field(Roster::kFileName);
    RosterBackups m_backups{m_file, QStringLiteral("backups")};
    ScoresOfThisStart m_scoresOfThisStart;
};
