/*
 * Writes draws and scores to the history table and reads them back in pages. A draw starts as a
 * row with an empty result; AddScore fills that row, or adds one when it cannot, and MarkUndone
 * only sets a flag, so rows are not deleted here. Page and LastUndoable both go through Select,
 * which walks the rowids downwards and hands each row to Read. The empty result is what tells a
 * bare draw from a score throughout.
 */
#include "roster/DrawHistory.h"

#include "roster/RosterSchema.h"
#include "sqlite/SqliteConnection.h"
#include "sqlite/SqliteStatement.h"

#include <limits>

namespace {

QString HistoryTable() {
    return Roster::Field(Roster::kHistoryTable);
}

// The order is shared: the inserts list their values in it, and Read picks columns by position.
// Select puts rowid in front, so time is column 1 and the undone flag column 7. A column added or
// moved here must be changed in all of them.
QString StoredColumns() {
    QStringList columns;
    for (const char* column :
         {Roster::kTimeColumn, Roster::kModeColumn, Roster::kSequenceColumn, Roster::kNameColumn,
          Roster::kResultColumn, Roster::kPreviousTodayColumn, Roster::kUndoneColumn})
        columns << Roster::Field(column);
    return columns.join(QStringLiteral(", "));
}

HistoryEvent Read(const SqliteStatement& row) {
    HistoryEvent event;
    event.row = row.Integer(0);
    event.time = row.Text(1);
    // The mode is stored as the enum's number, so renumbering ScoringMode would change the meaning
    // of rows already written.
    event.mode = static_cast<ScoringMode>(row.Integer(2));
    event.sequence = int(row.Integer(3));
    event.name = row.Text(4);
    event.result = row.Text(5);
    event.previousToday = row.Text(6);
    event.undone = row.Integer(7) != 0;
    return event;
}

}  // namespace

QString DrawHistory::TimeText(const QDateTime& at) {
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

qint64 DrawHistory::AddDraw(const QDateTime& at, ScoringMode mode, int sequence,
                            const QString& name) {
    m_connection
        .Prepared(QStringLiteral("insert into %1 (%2) values (?1, ?2, ?3, ?4, '', '', 0)")
                      .arg(HistoryTable(), StoredColumns()))
        .Bind(1, TimeText(at))
        .Bind(2, int(mode))
        .Bind(3, sequence)
        .Bind(4, name)
        .Run();
    // Read straight after the insert, since another insert on this connection would replace the
    // value.
    return m_connection.LastInsertedRow();
}

HistoryEvent DrawHistory::AddScore(qint64 drawRow, const HistoryEvent& score) {
    const QString result = Roster::Field(Roster::kResultColumn);
    const QString previous = Roster::Field(Roster::kPreviousTodayColumn);
    // The test for an empty result keeps a second score from overwriting the first. No row changes
    // when the draw's row is missing or already scored, and the count of 0 then leads to the
    // insert below.
    const int filled =
        m_connection
            .Prepared(QStringLiteral("update %1 set %2 = ?1, %3 = ?2 where rowid = ?3 and %2 = ''")
                          .arg(HistoryTable(), result, previous))
            .Bind(1, score.result)
            .Bind(2, score.previousToday)
            .Bind(3, drawRow)
            .Run();
    HistoryEvent stored = score;
    if (filled > 0) {
        // The update left the row's time alone, so the draw's time is read back to replace the one
        // passed in with the score.
        SqliteStatement& time =
            m_connection.Prepared(QStringLiteral("select %1 from %2 where rowid = ?1")
                                      .arg(Roster::Field(Roster::kTimeColumn), HistoryTable()));
        time.Bind(1, drawRow);
        time.Step();
        stored.row = drawRow;
        stored.time = time.Text(0);
        time.Reset();
        return stored;
    }
    m_connection
        .Prepared(QStringLiteral("insert into %1 (%2) values (?1, ?2, ?3, ?4, ?5, ?6, 0)")
                      .arg(HistoryTable(), StoredColumns()))
        .Bind(1, score.time)
        .Bind(2, int(score.mode))
        .Bind(3, score.sequence)
        .Bind(4, score.name)
        .Bind(5, score.result)
        .Bind(6, score.previousToday)
        .Run();
    stored.row = m_connection.LastInsertedRow();
    return stored;
}

// The row and its result stay in the history; LastUndoable skips it from now on and finds the next
// older score.
void DrawHistory::MarkUndone(qint64 row) {
    m_connection
        .Prepared(QStringLiteral("update %1 set %2 = 1 where rowid = ?1")
                      .arg(HistoryTable(), Roster::Field(Roster::kUndoneColumn)))
        .Bind(1, row)
        .Run();
}

// The condition becomes part of the SQL text and must use ?2 for extra, since ?1 is the upper
// rowid and ?3 the limit. Values belong in extra, not in the condition.
std::vector<HistoryEvent> DrawHistory::Select(const QString& condition, qint64 before,
                                              std::optional<qint64> extra, int limit) {
    // Newest first by rowid, which the table's own index serves: a page costs its rows, not
    // the size of the history.
    SqliteStatement& statement = m_connection.Prepared(
        QStringLiteral("select rowid, %1 from %2 where rowid < ?1 and %3 order by rowid desc "
                       "limit ?3")
            .arg(StoredColumns(), HistoryTable(), condition));
    // Zero or less means no upper bound. Otherwise the bound is exclusive: passing the last row of
    // one page, say 120, starts the next at 119 or below.
    statement.Bind(1, before > 0 ? before : std::numeric_limits<qint64>::max());
    if (extra)
        statement.Bind(2, *extra);
    statement.Bind(3, limit);
    std::vector<HistoryEvent> events;
    while (statement.Step())
        events.push_back(Read(statement));
    statement.Reset();
    return events;
}

std::vector<HistoryEvent> DrawHistory::Page(HistoryPeriod period, const QDate& today, qint64 before,
                                            int limit) {
    // With no extra value ?2 stays unbound, which SQLite reads as null, so the condition holds for
    // each row.
    if (period == HistoryPeriod::All)
        return Select(QStringLiteral("?2 is null"), before, std::nullopt, limit);
    // Today's first row, through the index on 时间 (left to itself the engine would walk the
    // rowids up from the oldest event); the page is then a plain walk down the rowids to it,
    // however long the history before it.
    SqliteStatement& first =
        m_connection.Prepared(QStringLiteral("select min(rowid) from %1 indexed by %1_time "
                                             "where %2 >= ?1")
                                  .arg(HistoryTable(), Roster::Field(Roster::kTimeColumn)));
    // The bare date is a prefix of the stored times and sorts before them: "2025-03-01" is less
    // than "2025-03-01 00:00:00", so midnight itself is included.
    first.Bind(1, today.toString(QStringLiteral("yyyy-MM-dd")));
    first.Step();
    // min() over no rows still yields one row, holding null; that is how a day without events
    // shows.
    const bool none = first.IsNull(0);
    const qint64 firstRow = none ? 0 : first.Integer(0);
    first.Reset();
    if (none)
        return {};
    // Takes rowid order for time order: whatever was added after today's first row counts as
    // today's.
    return Select(QStringLiteral("rowid >= ?2"), before, firstRow, limit);
}

std::optional<HistoryEvent> DrawHistory::LastUndoable(ScoringMode mode) {
    const QString condition =
        QStringLiteral("%1 = ?2 and %2 <> '' and %3 = 0")
            .arg(Roster::Field(Roster::kModeColumn), Roster::Field(Roster::kResultColumn),
                 Roster::Field(Roster::kUndoneColumn));
    // Starts from the newest row and stops at the first match. Bare draws are passed over because
    // their result is empty.
    std::vector<HistoryEvent> events = Select(condition, 0, qint64(mode), 1);
    if (events.empty())
        return std::nullopt;
    return std::move(events.front());
}
