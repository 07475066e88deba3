/*
 * Runs SQL with bound values and returns plain results. Prepared gets the connection's statement
 * for the text and binds the values; Rows collects all that it yields, and Run executes it for its
 * effect. Both reset the statement afterwards, since it stays with the connection.
 */
#include "db/BoundSql.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/DbStatement.h"

#include <sqlite3.h>

namespace BoundSql {
namespace {

DbStatement& Prepared(DbConnection& connection, const QString& sql,
                      const std::vector<DbValue>& values) {
    DbStatement& statement = connection.CachedStatement(sql);
    // SQLite numbers parameters from 1, so values[0] goes to ?1.
    for (size_t i = 0; i < values.size(); ++i)
        statement.Bind(int(i) + 1, values[i]);
    return statement;
}

}  // namespace

std::vector<Row> Rows(DbConnection& connection, const QString& sql,
                      const std::vector<DbValue>& values) {
    DbStatement& statement = Prepared(connection, sql, values);
    std::vector<Row> rows;
    while (statement.Step()) {
        Row row;
        row.reserve(size_t(statement.ColumnCount()));
        for (int column = 0; column < statement.ColumnCount(); ++column)
            row.push_back(statement.Column(column));
        rows.push_back(std::move(row));
    }
    // The rows were copied out before this, so the result does not depend on the statement any
    // more.
    statement.Reset();
    return rows;
}

int Run(DbConnection& connection, const QString& sql, const std::vector<DbValue>& values) {
    DbStatement& statement = Prepared(connection, sql, values);
    statement.Step();
    statement.Reset();
    // SQLite counts the rows of the latest insert, update or delete; after any other statement the
    // number is that of an earlier one.
    return sqlite3_changes(connection.GetConnection());
}

qint64 LastInsertedRow(DbConnection& connection) {
    // SQLite keeps this per connection, so ask before the next insert on it; it is 0 when there
    // was none.
    return sqlite3_last_insert_rowid(connection.GetConnection());
}

// Nothing is converted: text such as "12" throws just as a null does, because an SQLite column may
// hold values of other types than declared.
qint64 Integer(const DbValue& value) {
    if (const auto* integer = std::get_if<qint64>(&value))
        return *integer;
    throw DbError(SQLITE_MISMATCH,
                  QStringLiteral("A number was expected, but the table holds \"%1\".")
                      .arg(DbValues::ValueText(value)));
}

}  // namespace BoundSql
