/*
 * Reads a statement's whole result into memory and lets the caller walk, edit and extend it row by
 * row. Open compiles the statement, finds out whether its rows belong to a single table and, if
 * so, reads them with their rowid. Edits gather in Result for the current row and reach the table
 * through Save, which Update, AddNew and the Move methods call. The connection is used again for
 * each write, so it must outlive them and stay open; reading needs only the memory copy.
 */
#include "db/DbRecordset.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/DbStatement.h"
#include "db/DbValue.h"
#include "db/SqlScan.h"

#include <sqlite3.h>

#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace {

const QString kNotAvailable = QStringLiteral("Recordset is not available!");

[[noreturn]] void Raise(int code, const QString& description) {
    throw DbError(code, description);
}

[[noreturn]] void RaiseClosed() {
    Raise(SQLITE_MISUSE, QStringLiteral("Operation is not allowed when the object is closed."));
}

[[noreturn]] void RaiseNoCurrentRecord() {
    Raise(SQLITE_MISUSE, QStringLiteral("Either BOF or EOF is True, or the current record has "
                                        "been deleted. Requested operation requires a current "
                                        "record."));
}

[[noreturn]] void RaiseNoItem(const QString& item) {
    Raise(SQLITE_NOTFOUND, QStringLiteral("Item cannot be found in the collection corresponding "
                                          "to the requested name or ordinal: %1")
                               .arg(item));
}

// Decides how Put converts and checks a value before it is stored.
enum class Affinity { Integer, Text, Other };

struct Column {
    QString name;      // as the statement names it
    QString baseName;  // the table's own column, for writing back
    Affinity affinity = Affinity::Other;
    qsizetype width = 0;  // VARCHAR(n) and the like: at most n characters; 0: no limit
};

// The rowid stays 0 when the result cannot be written back; it then means nothing.
struct Row {
    qint64 rowid = 0;
    std::vector<DbValue> values;
};

QString FromUtf8(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

// Column types follow the engine's affinity rules; the width is the "(n)" of a text type.
Column Describe(sqlite3_stmt* statement, int index) {
    Column column;
    column.name = FromUtf8(sqlite3_column_name(statement, index));
    column.baseName = FromUtf8(sqlite3_column_origin_name(statement, index));
    // An expression has no declared type: the engine returns null, the text is empty and the
    // affinity stays Other.
    const QString type = FromUtf8(sqlite3_column_decltype(statement, index)).toUpper();
    // INT is tested first, as in SQLite's own rules, so a type holding both INT and CHAR counts as
    // an integer.
    if (type.contains(QLatin1String("INT"))) {
        column.affinity = Affinity::Integer;
    } else if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT")) ||
               type.contains(QLatin1String("CLOB"))) {
        column.affinity = Affinity::Text;
        if (const std::optional<QStringView> width = SqlScan::BracketedNumber(type))
            column.width = width->toLongLong();
    }
    return column;
}

// The one table of the main database that every column of the result comes from; empty when
// there is none (expressions, joins, schema queries): such rows cannot be written back.
QString BaseTable(sqlite3_stmt* statement) {
    QString table;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const char* name = sqlite3_column_table_name(statement, i);
        const char* database = sqlite3_column_database_name(statement, i);
        // An expression has no table name. Temporary and attached databases are turned away too,
        // since the write statements name the table without its database.
        if (!name || !database || std::strcmp(database, "main") != 0)
            return QString();
        if (table.isEmpty())
            table = QString::fromUtf8(name);
        else if (table != QString::fromUtf8(name))
            return QString();
    }
    return table;
}

// The statement with the base table's rowid put in front of its columns, so every row read can
// be found again by the key the engine looks up directly (the tables have no index).
std::optional<QString> WithRowid(const QString& statement) {
    // For example, "SELECT a FROM t" becomes "SELECT rowid, a FROM t". The text is only a
    // candidate: Open still has to compile it and check it with YieldsRowidOf.
    const qsizetype rest = SqlScan::AfterLeadingSelect(statement);
    if (rest < 0)
        return std::nullopt;
    return statement.left(rest) + QStringLiteral("rowid, ") + statement.mid(rest);
}

// Confirms that the extra column is the table's real rowid and that the others have just moved
// along by one. SQLite reports the declared name instead when an INTEGER PRIMARY KEY column stands
// for the rowid; such a result is read but not written back.
bool YieldsRowidOf(const DbStatement& statement, const QString& table, int columnCount) {
    sqlite3_stmt* handle = statement.Handle();
    return statement.ColumnCount() == columnCount + 1 &&
           FromUtf8(sqlite3_column_table_name(handle, 0)) == table &&
           FromUtf8(sqlite3_column_origin_name(handle, 0))
                   .compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0;
}

// Doubles inner quotes, so a"b becomes "a""b" and a name with blanks or keywords stays one
// identifier.
QString QuoteName(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void BindAll(DbStatement& statement, const QStringList& parameters) {
    // SQLite would treat a parameter left unbound as NULL without complaint, so a wrong count is
    // raised before anything runs.
    if (statement.ParameterCount() != parameters.size())
        Raise(SQLITE_RANGE, QStringLiteral("The statement takes %1 parameters; %2 were given.")
                                .arg(statement.ParameterCount())
                                .arg(parameters.size()));
    for (int i = 0; i < parameters.size(); ++i)
        statement.Bind(i + 1, parameters[i]);
}

}  // namespace

// The state of one open result. A row begun by AddNew lives only in adding and edits until Insert
// appends it to rows; position keeps its old value meanwhile. Edits can exist only while a row is
// current, so none are pending at BOF or EOF.
struct DbRecordset::Result {
    DbConnection* connection = nullptr;
    QString table;  // where rows are written back; empty when they cannot be
    std::vector<Column> columns;
    std::vector<Row> rows;
    qsizetype position = 0;  // -1: before the first row (BOF); rows.size(): after the last (EOF)
    bool adding = false;     // a row begun by AddNew is current
    std::map<int, DbValue> edits;  // changed fields of the current row, not yet saved
    std::vector<int> writeFields;  // the fields, kind and text of the last write statement
    bool writeInserts = false;
    QString writeText;

    // An empty result is at BOF and EOF at once, although position is 0. While a row is being
    // added neither holds, because that row is the current one.
    bool AtBOF() const { return !adding && (rows.empty() || position < 0); }
    bool AtEOF() const { return !adding && (rows.empty() || position >= qsizetype(rows.size())); }

    void RequireCurrentRow() const {
        if (AtBOF() || AtEOF())
            RaiseNoCurrentRecord();
    }

    void RequireUpdatable() const {
        if (table.isEmpty())
            Raise(SQLITE_READONLY, QStringLiteral("Current Recordset does not support updating: "
                                                  "its rows do not come from one table."));
    }

    // Case is ignored, and the first match wins when two columns share a name.
    int FieldIndex(const QString& field) const {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].name.compare(field, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        }
        RaiseNoItem(field);
    }

    // Looks in the pending edits first, so a caller reads back what it has just put. A field not
    // yet set in a new row gives the static no-value, which is static because a reference is
    // returned. The reference into edits or rows does not outlast a save, so callers convert it at
    // once.
    const DbValue& Value(const QString& field) const {
        static const DbValue noValue = DbNoValue();
        const int index = FieldIndex(field);
        RequireCurrentRow();
        if (const auto edit = edits.find(index); edit != edits.end())
            return edit->second;
        return adding ? noValue : rows[position].values[index];
    }

    // Converts and checks the value, then notes it as pending; the table is not touched. Every
    // check comes before the assignment at the end, so a refused value leaves the field's earlier
    // edit as it was.
    void Put(const QString& field, DbValue value) {
        const int index = FieldIndex(field);
        RequireCurrentRow();
        RequireUpdatable();
        const Column& column = columns[index];
        if (column.affinity == Affinity::Integer) {
            if (const auto* text = std::get_if<QString>(&value)) {
                bool ok = false;
                // " 42 " is stored as 42, while "4.5", "abc" and an empty text are refused.
                const qint64 number = text->trimmed().toLongLong(&ok);
                if (!ok)
                    Raise(SQLITE_MISMATCH,
                          QStringLiteral("Data type mismatch: the field %1 takes whole numbers.")
                              .arg(column.name));
                value = number;
            }
        } else if (column.affinity == Affinity::Text) {
            if (const auto* number = std::get_if<qint64>(&value))
                value = QString::number(*number);
            const auto* text = std::get_if<QString>(&value);
            // Counted in code points: a VARCHAR(20) field takes 20 characters and refuses the
            // 21st. Numbers were turned into text just above, so their digits count as well.
            if (column.width > 0 && text && text->toUcs4().size() > column.width)
                Raise(SQLITE_TOOBIG, QStringLiteral("The field %1 is too small to accept the "
                                                    "amount of data you attempted to add: it "
                                                    "holds at most %2 characters.")
                                         .arg(column.name)
                                         .arg(column.width));
        }
        edits[index] = std::move(value);
    }

    // Asks the connection each time instead of keeping the handle, which would dangle once the
    // connection was closed.
    sqlite3* Engine() const {
        sqlite3* db = connection->GetConnection();
        if (!db)
            RaiseClosed();
        return db;
    }

    // Writes the pending change of the current row (or the new row) to the table.
    void Save() {
        if (adding)
            Insert();
        else if (!edits.empty())
            UpdateCurrent();
    }

    // The write statement for the fields now changed. Its text is kept for the next row that
    // changes the same fields, as every row of the start-up reset and of an import does.
    const QString& WriteStatement() {
        // The map is ordered by field index, so the same set of fields always gives the same list,
        // whatever order they were put in. Insert and UpdateCurrent bind in that same order, which
        // is what makes ?1, ?2 … meet their columns.
        std::vector<int> fields;
        for (const auto& edit : edits)
            fields.push_back(edit.first);
        if (!writeText.isEmpty() && fields == writeFields && adding == writeInserts)
            return writeText;
        QStringList names;
        QStringList marks;
        QStringList assignments;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            names << QuoteName(columns[fields[i]].baseName);
            marks << QStringLiteral("?%1").arg(i + 1);
            assignments << names.last() + QStringLiteral(" = ") + marks.last();
        }
        const QString target = QuoteName(table);
        // With a and b changed in table t the text is UPDATE "t" SET "a" = ?1, "b" = ?2 WHERE
        // rowid = ?3; the rowid takes the number after the last field.
        if (!adding)
            writeText = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                            .arg(target, assignments.join(QStringLiteral(", ")))
                            .arg(fields.size() + 1);
        else if (fields.empty())
            writeText = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(target);
        else
            writeText = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(target, names.join(QStringLiteral(", ")),
                                 marks.join(QStringLiteral(", ")));
        writeFields = std::move(fields);
        writeInserts = adding;
        return writeText;
    }

    // Writes the new row, then appends it to the rows in memory and makes it current. If the
    // statement raises, adding and edits are unchanged and the row is still pending.
    void Insert() {
        sqlite3* db = Engine();
        DbStatement& statement = connection->CachedStatement(WriteStatement());
        int position = 1;
        for (const auto& edit : edits)
            statement.Bind(position++, edit.second);
        statement.Step();

        // The rowid must be taken before another insert on this connection replaces it. Fields not
        // put are held as null here; the row is not read back.
        Row row{sqlite3_last_insert_rowid(db), std::vector<DbValue>(columns.size(), DbNull())};
        for (auto& [index, value] : edits)
            row.values[index] = std::move(value);
        rows.push_back(std::move(row));
        // The local position counts parameters; this-> reaches the cursor of the result.
        this->position = qsizetype(rows.size()) - 1;
        adding = false;
        edits.clear();
    }

    void UpdateCurrent() {
        sqlite3* db = Engine();
        DbStatement& statement = connection->CachedStatement(WriteStatement());
        int bound = 1;
        for (const auto& edit : edits)
            statement.Bind(bound++, edit.second);
        Row& row = rows[position];
        // After the loop bound is one past the last field, which is the number WriteStatement gave
        // the rowid.
        statement.Bind(bound, row.rowid);
        statement.Step();
        // A rowid matches one row at most, so any other count means the row has gone since it was
        // read. Raising here keeps the memory copy and the pending edits as they were.
        if (sqlite3_changes(db) != 1)
            Raise(SQLITE_NOTFOUND, QStringLiteral("Row cannot be located for updating. Some "
                                                  "values may have been changed since it was "
                                                  "last read."));
        for (auto& [index, value] : edits)
            row.values[index] = std::move(value);
        edits.clear();
    }
};

DbRecordset::DbRecordset() = default;

DbRecordset::~DbRecordset() {
    Release();
}

// Runs the statement and, if it yields columns, loads all its rows and stands on the first. The
// earlier result is dropped at the start and the new one stored only at the end, so after an error
// the recordset is closed, not half filled.
void DbRecordset::Open(const QString& statement, DbConnection& connection,
                       const QStringList& parameters) {
    if (m_released)
        Raise(SQLITE_MISUSE, kNotAvailable);
    Close();
    sqlite3* db = connection.GetConnection();
    if (!db)
        RaiseClosed();

    DbStatement plain(db, statement);
    // A statement without columns, such as an UPDATE, is run to its end here. The recordset then
    // stays closed, and reading from it raises.
    if (plain.ColumnCount() == 0) {
        BindAll(plain, parameters);
        while (plain.Step()) {
        }
        return;
    }

    auto result = std::make_unique<Result>();
    result->connection = &connection;
    // Described from the plain statement, so the caller never sees the added rowid among the
    // fields or in their count.
    for (int i = 0; i < plain.ColumnCount(); ++i)
        result->columns.push_back(Describe(plain.Handle(), i));

    std::unique_ptr<DbStatement> withRowid;
    const QString table = BaseTable(plain.Handle());
    const std::optional<QString> rowidStatement = WithRowid(statement);
    if (!table.isEmpty() && rowidStatement) {
        try {
            // Compiling can fail, for example for a UNION, where only the first half would gain a
            // column.
            withRowid = std::make_unique<DbStatement>(db, *rowidStatement);
        } catch (const DbError&) {
            // A statement of another shape: its rows are read but cannot be written back.
        }
        if (withRowid && YieldsRowidOf(*withRowid, table, plain.ColumnCount()))
            result->table = table;
        else
            withRowid.reset();
    }

    DbStatement& reader = withRowid ? *withRowid : plain;
    // Skips the rowid in column 0, so values[i] belongs to columns[i] with either reader.
    const int first = withRowid ? 1 : 0;
    BindAll(reader, parameters);
    while (reader.Step()) {
        Row row;
        if (withRowid)
            row.rowid = sqlite3_column_int64(reader.Handle(), 0);
        row.values.reserve(result->columns.size());
        for (int i = first; i < reader.ColumnCount(); ++i)
            row.values.push_back(reader.Column(i));
        result->rows.push_back(std::move(row));
    }
    m_result = std::move(result);
}

bool DbRecordset::Close() {
    if (m_released) {
        m_errorText = kNotAvailable;
        return true;
    }
    // A change neither saved by Update nor by moving off its row is dropped, as the component
    // drops it: it may be half of an edit that failed.
    m_result.reset();
    return true;
}

// Final, unlike Close: Open raises from now on. A second call, as from the destructor, does no
// harm.
void DbRecordset::Release() {
    Close();
    m_released = true;
}

// The common entry of the accessors: it raises for a released or closed recordset, so they need no
// check of their own. It is const yet gives a changeable Result, as the constness of the recordset
// does not reach through the pointer.
DbRecordset::Result& DbRecordset::Opened() const {
    if (m_released)
        Raise(SQLITE_MISUSE, kNotAvailable);
    if (!m_result)
        RaiseClosed();
    return *m_result;
}

bool DbRecordset::IsEOF() const {
    return Opened().AtEOF();
}

bool DbRecordset::IsBOF() const {
    return Opened().AtBOF();
}

void DbRecordset::MoveNext() {
    Result& result = Opened();
    if (result.AtEOF())
        return;
    // Saved before the move, because edits belong to the row at position. If the save raises, the
    // cursor stays on that row. After a new row is saved it is the last one, so the step leads to
    // EOF.
    result.Save();
    ++result.position;
}

void DbRecordset::MovePrevious() {
    Result& result = Opened();
    // From EOF of a filled result, the step back lands on the last row.
    if (result.AtBOF())
        return;
    result.Save();
    --result.position;
}

void DbRecordset::MoveLast() {
    Result& result = Opened();
    // Saving comes before the empty check, so a first row just begun with AddNew is inserted and
    // then counts as the last.
    result.Save();
    if (result.rows.empty())
        RaiseNoCurrentRecord();
    result.position = qsizetype(result.rows.size()) - 1;
}

// A row begun by AddNew is not counted until it is saved.
int DbRecordset::GetRecordCount() const {
    return static_cast<int>(Opened().rows.size());
}

short DbRecordset::GetFieldCount() const {
    return static_cast<short>(Opened().columns.size());
}

QString DbRecordset::GetFieldName(int position) const {
    const Result& result = Opened();
    if (position < 0 || position >= static_cast<int>(result.columns.size()))
        RaiseNoItem(QString::number(position));
    return result.columns[position].name;
}

QString DbRecordset::GetString(const QString& field) const {
    return DbValues::ToString(Opened().Value(field));
}

int DbRecordset::GetInt(const QString& field) const {
    return DbValues::ToShort(Opened().Value(field));
}

QString DbRecordset::GetValueText(const QString& field) const {
    return DbValues::ValueText(Opened().Value(field));
}

void DbRecordset::PutInt(const QString& field, int value) {
    Opened().Put(field, qint64(value));
}

void DbRecordset::PutString(const QString& field, const QString& value) {
    Opened().Put(field, value);
}

void DbRecordset::AddNew() {
    Result& result = Opened();
    result.RequireUpdatable();
    // Saves the row being left, including an earlier AddNew not yet updated, so calling AddNew
    // twice inserts the first row. Nothing is inserted for the new row until the next save.
    result.Save();
    result.adding = true;
}

// Does nothing when no field was changed, but a row begun by AddNew is inserted even with no field
// put. The saved row stays current.
void DbRecordset::Update() {
    Opened().Save();
}
