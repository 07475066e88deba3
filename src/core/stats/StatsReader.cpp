#include "stats/StatsReader.h"

#include "db/BoundSql.h"
#include "db/DbError.h"
#include "db/DbTransaction.h"
#include "db/RosterSchema.h"
#include "stats/HistoryTally.h"

namespace {

// The start of the term, one row, in the roster of the class it belongs to.
constexpr char kTermTable[] = "_term";
constexpr char kTermColumn[] = "开始";

QString DayText(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// "时间 >= ?n and 时间 < ?m" for the ends range has, binding their values onto values; 时间
// starts with the day, so the text order is the time order.
QString TimeCondition(const DayRange& range, std::vector<DbValue>& values) {
    QStringList parts;
    const QString time = Roster::Field(Roster::kTimeColumn);
    if (range.first.isValid()) {
        values.push_back(DayText(range.first));
        parts << QStringLiteral("%1 >= ?%2").arg(time).arg(values.size());
    }
    if (range.last.isValid()) {
        values.push_back(DayText(range.last.addDays(1)));
        parts << QStringLiteral("%1 < ?%2").arg(time).arg(values.size());
    }
    return parts.isEmpty() ? QStringLiteral("1") : parts.join(QStringLiteral(" and "));
}

std::vector<RosterEntry> ReadRoster(DbConnection& connection, ScoringMode mode) {
    const QString sequence = Roster::Field(Roster::kSequenceColumn);
    std::vector<RosterEntry> roster;
    for (const BoundSql::Row& row : BoundSql::Rows(
             connection,
             QStringLiteral("select %1, %2 from %3 order by %1, rowid")
                 .arg(sequence, Roster::Field(Roster::kNameColumn), RosterStore::TableOf(mode))))
        roster.push_back({int(BoundSql::Integer(row[0])), DbValues::ToString(row[1])});
    return roster;
}

bool HasTermTable(DbConnection& connection) {
    return !BoundSql::Rows(connection,
                           QStringLiteral("select 1 from sqlite_master where type = 'table' and "
                                          "name = ?1"),
                           {QString::fromUtf8(kTermTable)})
                .empty();
}

}  // namespace

int StatsReader::RollCallDays(const DayRange& range) {
    // One index seek a day with draws, rather than a walk over all the period's rows.
    const QString sql =
        QStringLiteral("select substr(min(%1), 1, 10) from %2 where %1 >= ?1%3")
            .arg(Roster::Field(Roster::kTimeColumn), Roster::Field(Roster::kHistoryTable),
                 range.last.isValid()
                     ? QStringLiteral(" and %1 < ?2").arg(Roster::Field(Roster::kTimeColumn))
                     : QString());
    int days = 0;
    QString from = range.first.isValid() ? DayText(range.first) : QString();
    for (;;) {
        std::vector<DbValue> values = {from};
        if (range.last.isValid())
            values.push_back(DayText(range.last.addDays(1)));
        const DbValue day = BoundSql::Rows(m_connection, sql, values).at(0).at(0);
        if (std::holds_alternative<DbNull>(day))
            return days;
        ++days;
        const QDate next = QDate::fromString(DbValues::ToString(day), QStringLiteral("yyyy-MM-dd"));
        // A damaged 时间 ends the count rather than looping on it.
        if (!next.isValid())
            return days;
        from = DayText(next.addDays(1));
    }
}

RosterResult<ClassStats> StatsReader::Read(ScoringMode mode, const DayRange& range) {
    try {
        HistoryTally tally(mode, ReadRoster(m_connection, mode));
        std::vector<DbValue> values;
        const QString condition = TimeCondition(range, values);
        const QString grouped =
            QStringLiteral(
                "select %1, %2, %3, %4, %5, count(*), max(%6) from %7 where %8 "
                "group by %1, %2, %3, %4, %5")
                .arg(Roster::Field(Roster::kNameColumn), Roster::Field(Roster::kSequenceColumn),
                     Roster::Field(Roster::kModeColumn), Roster::Field(Roster::kResultColumn),
                     Roster::Field(Roster::kUndoneColumn), Roster::Field(Roster::kTimeColumn),
                     Roster::Field(Roster::kHistoryTable), condition);
        for (const BoundSql::Row& row : BoundSql::Rows(m_connection, grouped, values)) {
            tally.Add({DbValues::ToString(row[0]), int(BoundSql::Integer(row[1])),
                       static_cast<ScoringMode>(BoundSql::Integer(row[2])),
                       DbValues::ToString(row[3]), BoundSql::Integer(row[4]) != 0,
                       int(BoundSql::Integer(row[5])), DbValues::ToString(row[6])});
        }
        const QString date = Roster::Field(Roster::kDateColumn);
        QStringList absentWhere = {QStringLiteral("1")};
        std::vector<DbValue> absentValues;
        if (range.first.isValid()) {
            absentValues.push_back(DayText(range.first));
            absentWhere << QStringLiteral("%1 >= ?%2").arg(date).arg(absentValues.size());
        }
        if (range.last.isValid()) {
            absentValues.push_back(DayText(range.last));
            absentWhere << QStringLiteral("%1 <= ?%2").arg(date).arg(absentValues.size());
        }
        const QString absent =
            QStringLiteral("select %1, count(distinct %2) from %3 where %4 group by %1")
                .arg(Roster::Field(Roster::kSequenceColumn), date,
                     Roster::Field(Roster::kAbsentTable),
                     absentWhere.join(QStringLiteral(" and ")));
        for (const BoundSql::Row& row : BoundSql::Rows(m_connection, absent, absentValues))
            tally.SetAbsentDays(int(BoundSql::Integer(row[0])), int(BoundSql::Integer(row[1])));
        tally.SetRollCallDays(RollCallDays(range));
        return tally.Take();
    } catch (const DbError& error) {
        return RosterError{error.Description(), {}};
    }
}

RosterResult<std::vector<ScoreMark>> StatsReader::Timeline(const QString& name, ScoringMode mode,
                                                           const DayRange& range) {
    std::vector<DbValue> values = {name, qint64(mode)};
    const QString condition = TimeCondition(range, values);
    const QString time = Roster::Field(Roster::kTimeColumn);
    const QString result = Roster::Field(Roster::kResultColumn);
    const QString sql =
        QStringLiteral(
            "select %1, %2 from %3 where %4 = ?1 and %5 = ?2 and %2 <> '' and %6 = 0 "
            "and %7 order by %1, rowid")
            .arg(time, result, Roster::Field(Roster::kHistoryTable),
                 Roster::Field(Roster::kNameColumn), Roster::Field(Roster::kModeColumn),
                 Roster::Field(Roster::kUndoneColumn), condition);
    try {
        std::vector<ScoreMark> marks;
        for (const BoundSql::Row& row : BoundSql::Rows(m_connection, sql, values))
            marks.push_back({DbValues::ToString(row[0]), DbValues::ToString(row[1])});
        return marks;
    } catch (const DbError& error) {
        return RosterError{error.Description(), {}};
    }
}

RosterResult<QDate> StatsReader::TermStart(const QDate& today) {
    try {
        if (HasTermTable(m_connection)) {
            const std::vector<BoundSql::Row> set = BoundSql::Rows(
                m_connection,
                QStringLiteral("select %1 from %2 limit 1")
                    .arg(QString::fromUtf8(kTermColumn), QString::fromUtf8(kTermTable)));
            const QDate day = set.empty() ? QDate()
                                          : QDate::fromString(DbValues::ToString(set[0][0]),
                                                              QStringLiteral("yyyy-MM-dd"));
            if (day.isValid())
                return day;
        }
        const DbValue first =
            BoundSql::Rows(m_connection, QStringLiteral("select substr(min(%1), 1, 10) from %2")
                                             .arg(Roster::Field(Roster::kTimeColumn),
                                                  Roster::Field(Roster::kHistoryTable)))
                .at(0)
                .at(0);
        const QDate day =
            QDate::fromString(DbValues::ToString(first), QStringLiteral("yyyy-MM-dd"));
        return day.isValid() ? day : today;
    } catch (const DbError& error) {
        return RosterError{error.Description(), {}};
    }
}

RosterStatus StatsReader::SetTermStart(const QDate& day) {
    const QString table = QString::fromUtf8(kTermTable);
    try {
        BoundSql::Run(m_connection,
                      Roster::CreateTable(
                          QStringLiteral("if not exists ") + table,
                          QStringLiteral("%1 VARCHAR(10)").arg(QString::fromUtf8(kTermColumn))));
        // Delete and insert together: the table holds one row, never none after a failure.
        DbTransaction transaction(m_connection);
        BoundSql::Run(m_connection, Roster::DeleteAll(table));
        BoundSql::Run(m_connection,
                      QStringLiteral("insert into %1 (%2) values (?1)")
                          .arg(table, QString::fromUtf8(kTermColumn)),
                      {DayText(day)});
        transaction.Commit();
    } catch (const DbError& error) {
        return RosterError{error.Description(), {}};
    }
    return std::nullopt;
}
