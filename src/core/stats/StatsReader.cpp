#include "stats/StatsReader.h"

#include "roster/RosterSchema.h"
#include "roster/RosterStore.h"
#include "sqlite/SqliteConnection.h"
#include "sqlite/SqliteError.h"
#include "sqlite/SqliteStatement.h"
#include "sqlite/SqliteTransaction.h"
#include "stats/HistoryTally.h"

namespace {

// The start of the term, one row, in the roster of the class it belongs to.
constexpr char kTermTable[] = "_term";
constexpr char kTermColumn[] = "开始";

QString DayText(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

QDate DayOf(const QString& text) {
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

RosterError EngineFailure(const SqliteError& error) {
    RosterError failure{RosterErrorKind::Engine};
    failure.detail = error.Message();
    failure.engineCode = error.Code();
    return failure;
}

// A read of the open roster: its value, or the engine's failure. Either way every statement's
// run ends with it: one left on its first row (the reads below take a single row of several)
// would hold the file's read lock and keep other programs from writing it.
template <typename Work>
auto Reading(SqliteConnection& connection, Work&& work)
    -> RosterResult<std::decay_t<decltype(work())>> {
    if (!connection.IsOpen())
        return RosterError{RosterErrorKind::Closed};
    try {
        auto value = work();
        connection.ResetStatements();
        return value;
    } catch (const SqliteError& error) {
        connection.ResetStatements();
        return EngineFailure(error);
    }
}

// "<column> >= ?n and <column> < ?m" for the ends range has, their values appended to values.
// The dates and times are stored as text that starts with the day, so the text order is the
// time order.
QString DayCondition(const QString& column, const DayRange& range, bool endIsNextDay,
                     std::vector<QString>& values) {
    QStringList parts;
    if (range.first.isValid()) {
        values.push_back(DayText(range.first));
        parts << QStringLiteral("%1 >= ?%2").arg(column).arg(values.size());
    }
    if (range.last.isValid()) {
        values.push_back(DayText(endIsNextDay ? range.last.addDays(1) : range.last));
        parts << QStringLiteral("%1 %2 ?%3")
                     .arg(column, endIsNextDay ? QStringLiteral("<") : QStringLiteral("<="))
                     .arg(values.size());
    }
    return parts.isEmpty() ? QStringLiteral("1") : parts.join(QStringLiteral(" and "));
}

QString TimeCondition(const DayRange& range, std::vector<QString>& values) {
    return DayCondition(Roster::Field(Roster::kTimeColumn), range, true, values);
}

SqliteStatement& Bound(SqliteStatement& statement, const std::vector<QString>& values,
                       int first = 1) {
    for (int i = 0; i < int(values.size()); ++i)
        statement.Bind(first + i, values[i]);
    return statement;
}

std::vector<RosterEntry> ReadRoster(SqliteConnection& connection, ScoringMode mode) {
    SqliteStatement& rows = connection.Prepared(
        QStringLiteral("select %1, %2 from %3 order by %1, rowid")
            .arg(Roster::Field(Roster::kSequenceColumn), Roster::Field(Roster::kNameColumn),
                 RosterStore::TableOf(mode)));
    std::vector<RosterEntry> roster;
    while (rows.Step())
        roster.push_back({int(rows.Integer(0)), rows.Text(1)});
    return roster;
}

// The rowid of the first row at or after day (the rows after the newest: one past it), found
// through the index of 时间.
qint64 FirstRowFrom(SqliteConnection& connection, const QDate& day) {
    SqliteStatement& first = connection.Prepared(
        QStringLiteral("select rowid from %1 where %2 >= ?1 order by %2 limit 1")
            .arg(Roster::Field(Roster::kHistoryTable), Roster::Field(Roster::kTimeColumn)));
    first.Bind(1, DayText(day));
    if (first.Step())
        return first.Integer(0);
    SqliteStatement& newest =
        connection.Prepared(QStringLiteral("select coalesce(max(rowid), 0) from %1")
                                .arg(Roster::Field(Roster::kHistoryTable)));
    return newest.Step() ? newest.Integer(0) + 1 : 0;
}

// Whether range holds most of the history. Rows are added in time order, so the rowids of its
// ends tell its share in two index seeks; a clock set back makes the guess wrong, never the
// figures, which the condition on 时间 decides alone.
bool HoldsMostRows(SqliteConnection& connection, const DayRange& range) {
    if (!range.first.isValid() || !range.last.isValid())
        return true;
    const qint64 oldest = FirstRowFrom(connection, QDate(1, 1, 1));
    const qint64 past = FirstRowFrom(connection, QDate(9999, 12, 31));
    const qint64 inRange =
        FirstRowFrom(connection, range.last.addDays(1)) - FirstRowFrom(connection, range.first);
    return inRange * 4 > past - oldest;
}

// Every row of the period, tallied as it comes: a plain walk of the rows costs less than letting
// the engine sort them into groups. Over most of the history the walk is of the table itself,
// which is cheaper than a lookup from the index of 时间 for each row.
void ReadRows(SqliteConnection& connection, const DayRange& range, HistoryTally& tally) {
    std::vector<QString> values;
    const QString condition = TimeCondition(range, values);
    const QString access =
        HoldsMostRows(connection, range) ? QStringLiteral(" not indexed") : QString();
    SqliteStatement& rows = Bound(
        connection.Prepared(
            QStringLiteral("select %1, %2, %3, %4, %5, %6 from %7%8 where %9")
                .arg(Roster::Field(Roster::kNameColumn), Roster::Field(Roster::kSequenceColumn),
                     Roster::Field(Roster::kModeColumn), Roster::Field(Roster::kResultColumn),
                     Roster::Field(Roster::kUndoneColumn), Roster::Field(Roster::kTimeColumn),
                     Roster::Field(Roster::kHistoryTable), access, condition)),
        values);
    while (rows.Step()) {
        tally.Add({rows.Text(0), int(rows.Integer(1)), static_cast<ScoringMode>(rows.Integer(2)),
                   rows.Text(3), rows.Integer(4) != 0, 1, rows.Text(5)});
    }
}

void ReadAbsentDays(SqliteConnection& connection, const DayRange& range, HistoryTally& tally) {
    std::vector<QString> values;
    const QString date = Roster::Field(Roster::kDateColumn);
    const QString condition = DayCondition(date, range, false, values);
    SqliteStatement& absent =
        Bound(connection.Prepared(
                  QStringLiteral("select %1, count(distinct %2) from %3 where %4 group by %1")
                      .arg(Roster::Field(Roster::kSequenceColumn), date,
                           Roster::Field(Roster::kAbsentTable), condition)),
              values);
    while (absent.Step())
        tally.SetAbsentDays(int(absent.Integer(0)), int(absent.Integer(1)));
}

// The days of range with at least one draw: one index seek a day with draws, rather than a walk
// over all the period's rows.
int RollCallDays(SqliteConnection& connection, const DayRange& range) {
    const QString time = Roster::Field(Roster::kTimeColumn);
    const QString end = range.last.isValid() ? QStringLiteral(" and %1 < ?2").arg(time) : QString();
    const QString sql = QStringLiteral("select min(%1) from %2 where %1 >= ?1%3")
                            .arg(time, Roster::Field(Roster::kHistoryTable), end);
    int days = 0;
    QDate from = range.first;
    for (;;) {
        SqliteStatement& next = connection.Prepared(sql);
        next.Bind(1, from.isValid() ? DayText(from) : QString());
        if (range.last.isValid())
            next.Bind(2, DayText(range.last.addDays(1)));
        if (!next.Step() || next.IsNull(0))
            return days;
        ++days;
        const QDate day = DayOf(next.Text(0));
        // A damaged 时间 ends the count rather than looping on it.
        if (!day.isValid())
            return days;
        from = day.addDays(1);
    }
}

bool HasTermTable(SqliteConnection& connection) {
    SqliteStatement& found = connection.Prepared(
        QStringLiteral("select 1 from sqlite_master where type = 'table' and name = ?1"));
    found.Bind(1, QString::fromUtf8(kTermTable));
    return found.Step();
}

}  // namespace

RosterResult<ClassStats> StatsReader::Read(ScoringMode mode, const DayRange& range) {
    return Reading(m_connection, [&] {
        HistoryTally tally(mode, ReadRoster(m_connection, mode));
        ReadRows(m_connection, range, tally);
        ReadAbsentDays(m_connection, range, tally);
        tally.SetRollCallDays(RollCallDays(m_connection, range));
        return tally.Take();
    });
}

RosterResult<std::vector<ScoreMark>> StatsReader::Timeline(const QString& name, ScoringMode mode,
                                                           const DayRange& range) {
    return Reading(m_connection, [&] {
        std::vector<QString> values;
        const QString condition = TimeCondition(range, values);
        const QString time = Roster::Field(Roster::kTimeColumn);
        const QString result = Roster::Field(Roster::kResultColumn);
        SqliteStatement& scores = m_connection.Prepared(
            QStringLiteral("select %1, %2 from %3 where %4 = ?%8 and %5 = ?%9 and %2 <> '' and "
                           "%6 = 0 and %7 order by %1, rowid")
                .arg(time, result, Roster::Field(Roster::kHistoryTable),
                     Roster::Field(Roster::kNameColumn), Roster::Field(Roster::kModeColumn),
                     Roster::Field(Roster::kUndoneColumn), condition)
                .arg(values.size() + 1)
                .arg(values.size() + 2));
        Bound(scores, values)
            .Bind(int(values.size()) + 1, name)
            .Bind(int(values.size()) + 2, int(mode));
        std::vector<ScoreMark> marks;
        while (scores.Step())
            marks.push_back({scores.Text(0), scores.Text(1)});
        return marks;
    });
}

RosterResult<QDate> StatsReader::TermStart(const QDate& today) {
    return Reading(m_connection, [&] {
        if (HasTermTable(m_connection)) {
            SqliteStatement& set = m_connection.Prepared(
                QStringLiteral("select %1 from %2 limit 1")
                    .arg(QString::fromUtf8(kTermColumn), QString::fromUtf8(kTermTable)));
            const QDate day = set.Step() ? DayOf(set.Text(0)) : QDate();
            if (day.isValid())
                return day;
        }
        SqliteStatement& first = m_connection.Prepared(
            QStringLiteral("select min(%1) from %2")
                .arg(Roster::Field(Roster::kTimeColumn), Roster::Field(Roster::kHistoryTable)));
        const QDate day = first.Step() ? DayOf(first.Text(0)) : QDate();
        return day.isValid() ? day : today;
    });
}

RosterStatus StatsReader::SetTermStart(const QDate& day) {
    if (!m_connection.IsOpen())
        return RosterError{RosterErrorKind::Closed};
    const QString table = QString::fromUtf8(kTermTable);
    const QString column = QString::fromUtf8(kTermColumn);
    std::optional<SqliteTransaction> transaction;
    try {
        // The table, its one row replaced, in one transaction: never none after a failure.
        transaction.emplace(m_connection);
        m_connection.Execute(Roster::CreateTable(QStringLiteral("if not exists ") + table,
                                                 column + QStringLiteral(" VARCHAR(10)")));
        m_connection.Execute(Roster::DeleteAll(table));
        m_connection.Prepared(QStringLiteral("insert into %1 (%2) values (?1)").arg(table, column))
            .Bind(1, DayText(day))
            .Run();
        transaction->Commit();
    } catch (const SqliteError& error) {
        RosterError failure = EngineFailure(error);
        failure.rollbackFailure = transaction ? transaction->Rollback() : QString();
        return failure;
    }
    return std::nullopt;
}
