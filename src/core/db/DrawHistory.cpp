/*
 * Stores draws and scores as rows of one table and reads them back newest first by rowid. AddDraw
 * inserts a row with an empty result and returns its rowid; AddScore later fills that row or,
 * failing that, inserts another. Page and LastUndoable each build a condition for Select and turn
 * a DbError into a returned RosterError, while the writers let it through to the caller. The
 * column order of EventColumns is shared by the select, both inserts and Read, so these have to
 * change together.
 */
#include "db/DrawHistory.h"

#include "db/BoundSql.h"
#include "db/DbError.h"
#include "db/RosterSchema.h"

#include <limits>

namespace {

QString HistoryTable() {
    return Roster::Field(Roster::kHistoryTable);
}

// The columns of an event, in the order Read takes them.
QString EventColumns() {
    QStringList columns = {QStringLiteral("rowid")};
    for (const char* column :
         {Roster::kTimeColumn, Roster::kModeColumn, Roster::kSequenceColumn, Roster::kNameColumn,
          Roster::kResultColumn, Roster::kPreviousTodayColumn, Roster::kUndoneColumn})
        columns << Roster::Field(column);
    return columns.join(QStringLiteral(", "));
}

// The indexes follow EventColumns: 0 is the rowid and 7 the undone mark, where any number but 0
// counts as undone.
HistoryEvent Read(const BoundSql::Row& row) {
    HistoryEvent event;
    event.row = BoundSql::Integer(row[0]);
    event.time = DbValues::ToString(row[1]);
    event.mode = static_cast<ScoringMode>(BoundSql::Integer(row[2]));
    event.sequence = int(BoundSql::Integer(row[3]));
    event.name = DbValues::ToString(row[4]);
    event.result = DbValues::ToString(row[5]);
    event.previousToday = DbValues::ToString(row[6]);
    event.undone = BoundSql::Integer(row[7]) != 0;
    return event;
}

}  // namespace

// The parts run from year to second with fixed widths, so comparing two such texts compares their
// times. Page relies on this.
QString DrawHistory::TimeText(const QDateTime& at) {
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

qint64 DrawHistory::AddDraw(const QDateTime& at, ScoringMode mode, int sequence,
                            const QString& name) {
    // section cuts the leading rowid off the column list, so the engine assigns it. The seven
    // columns left match the four parameters, the two empty texts and the 0. The ", " it splits at
    // has to stay the separator EventColumns joins with.
    BoundSql::Run(m_connection,
                  QStringLiteral("insert into %1 (%2) values (?1, ?2, ?3, ?4, '', '', 0)")
                      .arg(HistoryTable(), EventColumns().section(QStringLiteral(", "), 1)),
                  {TimeText(at), qint64(mode), qint64(sequence), name});
    return BoundSql::LastInsertedRow(m_connection);
}

// The test for an empty result lets a draw be filled once. If AddDraw gave 7, the first score for
// 7 updates that row; a second one matches nothing and is inserted as a new row. A filled row
// keeps the time, mode, number and name of the draw: those fields of score are used only by the
// insert.
void DrawHistory::AddScore(qint64 drawRow, const HistoryEvent& score) {
    const QString result = Roster::Field(Roster::kResultColumn);
    const QString previous = Roster::Field(Roster::kPreviousTodayColumn);
    const int filled =
        BoundSql::Run(m_connection,
                      QStringLiteral("update %1 set %2 = ?1, %3 = ?2 where rowid = ?3 and %2 = ''")
                          .arg(HistoryTable(), result, previous),
                      {score.result, score.previousToday, drawRow});
    if (filled > 0)
        return;
    BoundSql::Run(m_connection,
                  QStringLiteral("insert into %1 (%2) values (?1, ?2, ?3, ?4, ?5, ?6, 0)")
                      .arg(HistoryTable(), EventColumns().section(QStringLiteral(", "), 1)),
                  {score.time, qint64(score.mode), qint64(score.sequence), score.name, score.result,
                   score.previousToday});
}

// The row and its result stay in the history; the mark makes LastUndoable pass over it. A rowid
// that does not exist changes nothing.
void DrawHistory::MarkUndone(qint64 row) {
    BoundSql::Run(m_connection,
                  QStringLiteral("update %1 set %2 = 1 where rowid = ?1")
                      .arg(HistoryTable(), Roster::Field(Roster::kUndoneColumn)),
                  {row});
}

// condition is placed in the text before the limit is, so it must not contain a marker such as %1
// itself. Its ?1, ?2 take their values from values in order.
std::vector<HistoryEvent> DrawHistory::Select(const QString& condition,
                                              const std::vector<DbValue>& values, int limit) {
    // Newest first by rowid, which the table's own index serves: a page costs its rows, not
    // the size of the history.
    const QString sql = QStringLiteral("select %1 from %2 where %3 order by rowid desc limit %4")
                            .arg(EventColumns(), HistoryTable(), condition)
                            .arg(limit);
    std::vector<HistoryEvent> events;
    for (const BoundSql::Row& row : BoundSql::Rows(m_connection, sql, values))
        events.push_back(Read(row));
    return events;
}

// With rows 1 to 50 and a limit of 20, before = 0 gives 50 down to 31, and before = 31 then gives
// 30 down to 11.
RosterResult<std::vector<HistoryEvent>> DrawHistory::Page(HistoryPeriod period, const QDate& today,
                                                          qint64 before, int limit) {
    QString condition = QStringLiteral("rowid < ?1");
    std::vector<DbValue> values = {before > 0 ? before : std::numeric_limits<qint64>::max()};
    try {
        // A bare date is the beginning of that day's time texts and so sorts before them, midnight
        // included. The query names its index outright and fails if it is missing, so
        // DrawTables::Ensure has to have run on this roster.
        if (period == HistoryPeriod::Today) {
            // Today's first row, through the index on 时间 (left to itself the engine would walk
            // the rowids up from the oldest event); the page is then a plain walk down the rowids
            // to it, however long the history before it.
            const DbValue first =
                BoundSql::Rows(m_connection,
                               QStringLiteral("select min(rowid) from %1 indexed by %1_time "
                                              "where %2 >= ?1")
                                   .arg(HistoryTable(), Roster::Field(Roster::kTimeColumn)),
                               {today.toString(QStringLiteral("yyyy-MM-dd"))})
                    .at(0)
                    .at(0);
            // min over no rows still yields one row, holding null, so the two at(0) calls find a
            // value even on a day without events.
            if (std::holds_alternative<DbNull>(first))
                return std::vector<HistoryEvent>();
            // From here on rowid alone decides: a row added after today's first one is included
            // even if its time text is earlier.
            condition += QStringLiteral(" and rowid >= ?2");
            values.push_back(first);
        }
        return Select(condition, values, limit);
    } catch (const DbError& error) {
        return RosterError{error.Description(), {}};
    }
}

// If row 5 is scored, row 6 is scored but undone and row 7 is a draw without a score, the result
// is row 5.
RosterResult<std::optional<HistoryEvent>> DrawHistory::LastUndoable(ScoringMode mode) {
    const QString condition =
        QStringLiteral("%1 = ?1 and %2 <> '' and %3 = 0")
            .arg(Roster::Field(Roster::kModeColumn), Roster::Field(Roster::kResultColumn),
                 Roster::Field(Roster::kUndoneColumn));
    try {
        std::vector<HistoryEvent> events = Select(condition, {qint64(mode)}, 1);
        // Nothing to undo is a successful answer with an empty optional, distinct from the
        // RosterError of a failed read.
        if (events.empty())
            return std::optional<HistoryEvent>();
        return std::optional<HistoryEvent>(std::move(events.front()));
    } catch (const DbError& error) {
        return RosterError{error.Description(), {}};
    }
}
