#include "roster/RosterStore.h"

#include "roster/AbsentMarks.h"
#include "roster/DrawHistory.h"
#include "roster/RosterFile.h"
#include "roster/RosterOperations.h"
#include "roster/RoundState.h"
#include "roster/ScoreLedger.h"
#include "sqlite/SqliteError.h"
#include "sqlite/SqliteStatement.h"

#include <QFileInfo>

namespace {

using RosterOperations::Closed;
using RosterOperations::Reading;
using RosterOperations::Writing;

// For a roster that was replaced or renumbered: every scoring mode starts a new round, and the
// day's absent marks, which name students by number, are dropped. The history stays: it keeps
// the names.
void ForgetRoster(SqliteConnection& connection) {
    for (const char* table : {Roster::kRoundTable, Roster::kAbsentTable})
        connection.Execute(Roster::DeleteAll(Roster::Field(table)));
}

// A count as the format stores it: a 16-bit integer. A larger one (written by another program)
// is an error, not a wrong number.
int Count(const SqliteStatement& row, int column) {
    const qint64 value = row.Integer(column);
    if (value < -32768 || value > 32767)
        throw SqliteError::Mismatch(
            QStringLiteral("%1 holds %2, outside the stored numbers' range.")
                .arg(row.ColumnName(column))
                .arg(value));
    return int(value);
}

// Every row of a statement, read by read.
template <typename Row, typename Read>
std::vector<Row> Rows(SqliteConnection& connection, const QString& sql, Read&& read) {
    SqliteStatement& statement = connection.Prepared(sql);
    std::vector<Row> rows;
    while (statement.Step())
        rows.push_back(read(statement));
    statement.Reset();
    return rows;
}

// A column name of the table, quoted: the editor's columns are the table's own field names. In
// backticks, as a name the table lacks is then an error; in double quotes the engine would take
// it for a text.
QString Quoted(const QString& column) {
    QString quoted = column;
    return QLatin1Char('`') + quoted.replace(QLatin1Char('`'), QStringLiteral("``")) +
           QLatin1Char('`');
}

// The texts of the columns of every row, in stored order, as the editor and the report show
// them.
std::vector<QStringList> TableTexts(SqliteConnection& connection, const QString& table,
                                    const QStringList& columns) {
    QStringList selected;
    for (const QString& column : columns)
        selected << Quoted(column);
    if (selected.isEmpty())
        selected << QStringLiteral("1");
    return Rows<QStringList>(connection,
                             QStringLiteral("select %1 from %2 order by rowid")
                                 .arg(selected.join(QStringLiteral(", ")), table),
                             [&columns](const SqliteStatement& row) {
                                 QStringList texts;
                                 for (int column = 0; column < columns.size(); ++column)
                                     texts << SqliteValues::DisplayText(row.Column(column));
                                 return texts;
                             });
}

}  // namespace

RosterStore::RosterStore(Clock clock) : m_clock(std::move(clock)) {}

void RosterStore::UseFile(const QString& file, const QString& backupFolder) {
    Close();
    m_file = file;
    m_backups = RosterBackups(file, backupFolder);
}

RosterStatus RosterStore::Open(const QString& password) {
    return RosterFile::Open(m_connection, m_file, password);
}

void RosterStore::Close() {
    m_connection.Close();
}

RosterStatus RosterStore::ResetTodayMarks() {
    // This start begins here, even for a roster that cannot take the reset: every class the
    // store opens later was reset at the same start.
    m_scoresOfThisStart.Clear();
    return RosterFile::ClearTodayMarks(m_connection, m_file);
}

QString RosterStore::TableOf(ScoringMode mode) {
    return Roster::Field(mode == ScoringMode::TenPoint ? Roster::kTenTable : Roster::kGradeTable);
}

RosterResult<int> RosterStore::StudentCount(ScoringMode mode) {
    return Reading(m_connection, [&] {
        SqliteStatement& count =
            m_connection.Prepared(QStringLiteral("select count(*) from %1").arg(TableOf(mode)));
        count.Step();
        const int students = int(count.Integer(0));
        count.Reset();
        return students;
    });
}

RosterResult<QStringList> RosterStore::RollingNames(ScoringMode mode, int chosen, int count) {
    const QString select = QStringLiteral("select %1 from %2 where %3 %4 ?1 order by rowid")
                               .arg(Roster::Field(Roster::kNameColumn), TableOf(mode),
                                    Roster::Field(Roster::kSequenceColumn));
    return Reading(m_connection, [&] {
        QStringList names;
        if (chosen > count) {
            // Students chosen - count + 1 up to chosen.
            SqliteStatement& above = m_connection.Prepared(select.arg(QStringLiteral(">")));
            above.Bind(1, chosen - count);
            for (int i = 0; i < count && above.Step(); ++i)
                names << above.Text(0);
            above.Reset();
            return names;
        }
        // Students chosen + count - 1 down to chosen. A roster shorter than that continues from
        // its last student, so every roll keeps its steps and still ends on the drawn one.
        SqliteStatement& below = m_connection.Prepared(select.arg(QStringLiteral("<")));
        below.Bind(1, chosen + count);
        QStringList rows;  // in stored order, which is sequence number order
        while (below.Step())
            rows << below.Text(0);
        below.Reset();
        const qsizetype size = rows.size();
        if (size >= chosen) {
            for (int step = 0; step < count; ++step)
                names << rows[(chosen + count - 2 - step) % size];
        }
        return names;
    });
}

RosterResult<std::optional<QString>> RosterStore::VerseFor(const QString& last,
                                                           const QString& previous) {
    return Reading(m_connection, [&] {
        for (const QString& sql : {Roster::VerseWithBoth(), Roster::VerseWithEither()}) {
            SqliteStatement& statement = m_connection.Prepared(sql);
            statement.Bind(1, last).Bind(2, previous);
            std::optional<QString> found;
            if (statement.Step())
                found = statement.Text(0);
            statement.Reset();
            if (found)
                return found;
        }
        return std::optional<QString>();
    });
}

RosterResult<std::set<int>> RosterStore::CalledInRound(ScoringMode mode) {
    return Reading(m_connection, [&] { return RoundState(m_connection).Called(mode); });
}

RosterResult<qint64> RosterStore::RecordDraw(const DrawRecord& draw) {
    const RosterResult<std::vector<qint64>> rows = RecordDraws({draw});
    if (!rows)
        return rows.error;
    return rows->front();
}

RosterResult<std::vector<qint64>> RosterStore::RecordDraws(const std::vector<DrawRecord>& draws) {
    std::vector<qint64> rows;
    if (RosterStatus failure = Writing(m_connection, [&]() -> RosterStatus {
            RoundState round(m_connection);
            DrawHistory history(m_connection);
            for (const DrawRecord& draw : draws) {
                if (draw.inRounds) {
                    if (draw.newRound)
                        round.Restart(draw.mode);
                    round.MarkCalled(draw.mode, draw.sequence);
                }
                rows.push_back(history.AddDraw(draw.at, draw.mode, draw.sequence, draw.name));
            }
            return std::nullopt;
        }))
        return *failure;
    return rows;
}

RosterResult<std::vector<Attendance>> RosterStore::Roll(ScoringMode mode, const QDate& day) {
    return Reading(m_connection, [&] { return AbsentMarks(m_connection).Roll(mode, day); });
}

RosterResult<bool> RosterStore::AnyAbsent(const QDate& day) {
    return Reading(m_connection, [&] { return AbsentMarks(m_connection).AnyAbsent(day); });
}

RosterStatus RosterStore::SetAbsent(const QDate& day, const std::vector<int>& sequences) {
    return Writing(m_connection, [&]() -> RosterStatus {
        AbsentMarks(m_connection).SetAbsent(day, sequences);
        return std::nullopt;
    });
}

RosterStatus RosterStore::RecordPoints(const DrawnStudent& student, int score) {
    HistoryEvent given;
    return Remember(
        given, Writing(m_connection, [&] {
            return ScoreLedger(m_connection).RecordPoints(student, score, m_clock(), given);
        }));
}

RosterStatus RosterStore::RecordGrade(const DrawnStudent& student, const QString& letter) {
    HistoryEvent given;
    return Remember(
        given, Writing(m_connection, [&] {
            return ScoreLedger(m_connection).RecordGrade(student, letter, m_clock(), given);
        }));
}

RosterStatus RosterStore::Remember(const HistoryEvent& given, RosterStatus recorded) {
    if (!recorded)
        m_scoresOfThisStart.Add(given);
    return recorded;
}

RosterResult<std::optional<HistoryEvent>> RosterStore::LastUndoable(ScoringMode mode) {
    return Reading(m_connection, [&] { return DrawHistory(m_connection).LastUndoable(mode); });
}

RosterStatus RosterStore::Undo(const HistoryEvent& score) {
    return Writing(m_connection, [&] {
        return ScoreLedger(m_connection).Undo(score, m_scoresOfThisStart.Holds(score));
    });
}

RosterResult<std::vector<HistoryEvent>> RosterStore::HistoryPage(HistoryPeriod period,
                                                                 const QDate& today, qint64 before,
                                                                 int limit) {
    return Reading(m_connection,
                   [&] { return DrawHistory(m_connection).Page(period, today, before, limit); });
}

// Each ranking reads only the fields it shows: a stored value out of range elsewhere in the row
// does not keep it from opening.
RosterResult<std::vector<TenPointRow>> RosterStore::TenPointRanking(RankingPeriod period) {
    const bool allTime = period == RankingPeriod::AllTime;
    const QString sql =
        allTime ? QStringLiteral("select 姓名, 总分 from %1 order by 总分 desc, 今日 desc")
                : QStringLiteral("select 姓名, 今日 from %1 order by 今日 desc");
    return Reading(m_connection, [&] {
        return Rows<TenPointRow>(m_connection, sql.arg(Roster::Field(Roster::kTenTable)),
                                 [allTime](const SqliteStatement& row) {
                                     TenPointRow read;
                                     read.name = row.Text(0);
                                     (allTime ? read.total : read.today) = Count(row, 1);
                                     return read;
                                 });
    });
}

RosterResult<std::vector<GradeRow>> RosterStore::GradeRanking(RankingPeriod period) {
    const QString table = Roster::Field(Roster::kGradeTable);
    if (period == RankingPeriod::Today) {
        return Reading(m_connection, [&] {
            return Rows<GradeRow>(
                m_connection,
                QStringLiteral("select 姓名, 今日 from %1 order by 今日 asc").arg(table),
                [](const SqliteStatement& row) {
                    GradeRow read;
                    read.name = row.Text(0);
                    read.today = row.Text(1);
                    return read;
                });
        });
    }
    return Reading(m_connection, [&] {
        return Rows<GradeRow>(m_connection,
                              QStringLiteral("select 姓名, A, B, C, D from %1 "
                                             "order by A desc, B desc, C desc, D desc, 今日 asc")
                                  .arg(table),
                              [](const SqliteStatement& row) {
                                  GradeRow read;
                                  read.name = row.Text(0);
                                  read.a = Count(row, 1);
                                  read.b = Count(row, 2);
                                  read.c = Count(row, 3);
                                  read.d = Count(row, 4);
                                  return read;
                              });
    });
}

RosterStatus RosterStore::BackUp(const QString& spared) const {
    if (const RosterResult<QString> copy = m_backups.Make(m_clock(), spared); !copy)
        return copy.error;
    return std::nullopt;
}

RosterStatus RosterStore::ReplaceRoster(const QStringList& names) {
    if (!IsOpen())
        return Closed();
    for (int i = 0; i < names.size(); ++i) {
        // A name of at most kNameChars UTF-16 units is short enough without counting its
        // characters.
        if (names[i].size() > Roster::kNameChars && names[i].toUcs4().size() > Roster::kNameChars) {
            RosterError tooLong{RosterErrorKind::NameTooLong};
            tooLong.name = names[i];
            tooLong.sequence = i + 1;
            return tooLong;
        }
    }
    if (RosterStatus failure = BackUp())
        return failure;
    return Writing(m_connection, [&]() -> RosterStatus {
        const QString tenTable = Roster::Field(Roster::kTenTable);
        m_connection.Execute(Roster::DeleteAll(tenTable));
        m_connection.Execute(Roster::DeleteAll(Roster::Field(Roster::kGradeTable)));
        // The insert is compiled once and run for every name; the grade table then takes the
        // same students in one statement, which saves a bind and a step a student.
        SqliteStatement& insert = m_connection.Prepared(Roster::InsertTen());
        for (int i = 0; i < names.size(); ++i) {
            insert.Reset();
            insert.Bind(1, i + 1).Bind(2, names[i]).Run();
        }
        m_connection.Execute(Roster::CopyNamesIntoGrades());
        ForgetRoster(m_connection);
        return std::nullopt;
    });
}

RosterResult<std::vector<QStringList>> RosterStore::ReadTable(ScoringMode mode,
                                                              const QStringList& columns) {
    return Reading(m_connection, [&] { return TableTexts(m_connection, TableOf(mode), columns); });
}

RosterStatus RosterStore::WriteTable(ScoringMode mode, const std::vector<EditorColumn>& columns,
                                     const std::vector<QStringList>& rows) {
    if (!IsOpen())
        return Closed();
    if (RosterStatus bad = FindBadNumber(columns, rows))
        return bad;
    if (RosterStatus failure = BackUp())
        return failure;
    QStringList names = {Roster::Field(Roster::kSequenceColumn)};
    QStringList places = {QStringLiteral("?1")};
    for (size_t column = 0; column < columns.size(); ++column) {
        names << Quoted(columns[column].name);
        places << QStringLiteral("?%1").arg(column + 2);
    }
    return Writing(m_connection, [&]() -> RosterStatus {
        const QString table = TableOf(mode);
        m_connection.Execute(Roster::DeleteAll(table));
        SqliteStatement& insert = m_connection.Prepared(
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(table, names.join(QStringLiteral(", ")), places.join(QStringLiteral(", "))));
        for (size_t row = 0; row < rows.size(); ++row) {
            insert.Reset();
            // 序号 is the row number, whatever was stored before.
            insert.Bind(1, int(row) + 1);
            for (size_t column = 0; column < columns.size(); ++column) {
                const QString& text = rows[row][qsizetype(column)];
                const int index = int(column) + 2;
                if (columns[column].isInt)
                    insert.Bind(index, *Roster::ParseNumber(text));
                else
                    insert.Bind(index, text);
            }
            insert.Run();
        }
        ForgetRoster(m_connection);
        return std::nullopt;
    });
}

RosterStatus RosterStore::FindBadNumber(const std::vector<EditorColumn>& columns,
                                        const std::vector<QStringList>& rows) {
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t column = 0; column < columns.size(); ++column) {
            const QString& text = rows[row][qsizetype(column)];
            if (!columns[column].isInt || Roster::ParseNumber(text))
                continue;
            RosterError bad{RosterErrorKind::NotANumber};
            bad.sequence = int(row) + 1;
            bad.column = columns[column].name;
            bad.text = text;
            return bad;
        }
    }
    return std::nullopt;
}

// Works on a closed store too: a copy is often the way out of a roster that did not open.
RosterStatus RosterStore::Restore(const QString& backupPath, const QString& password) {
    // A copy the current password cannot open would leave no roster to work with.
    if (const RosterResult<int> students =
            CountStudentsIn(backupPath, password, ScoringMode::TenPoint);
        !students)
        return students.error;
    // The copy chosen is spared by the backup's pruning, however old it is.
    if (RosterStatus failure = BackUp(backupPath))
        return failure;
    Close();
    RosterStatus placed = m_backups.PutInPlace(backupPath);
    // Reopened in either case: after a failed copy the roster is the one it was.
    if (RosterStatus reopened = Open(password))
        return reopened;
    return placed;
}

RosterResult<int> RosterStore::CountStudentsIn(const QString& path, const QString& password,
                                               ScoringMode mode) {
    SqliteConnection connection;
    try {
        connection.Open(path, password);
    } catch (const SqliteError& error) {
        return RosterFile::Failure(RosterErrorKind::BackupUnopenable, path, error);
    }
    return Reading(connection, [&] {
        SqliteStatement& count =
            connection.Prepared(QStringLiteral("select count(*) from %1").arg(TableOf(mode)));
        count.Step();
        return int(count.Integer(0));
    });
}

RosterResult<ScoreSheet> RosterStore::ReadSheet(ScoringMode mode, const QStringList& columns) {
    return Reading(m_connection, [&] {
        ScoreSheet sheet;
        SqliteStatement& all = m_connection.Prepared(Roster::SelectAll(TableOf(mode)));
        for (int i = 0; i < all.ColumnCount(); ++i)
            sheet.fields << all.ColumnName(i);
        all.Reset();
        sheet.rows = TableTexts(m_connection, TableOf(mode), columns);
        return sheet;
    });
}
