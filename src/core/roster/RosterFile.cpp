/*
 * Opens a roster file, completes its tables and clears the day's marks, giving each engine error a
 * kind that fits the step it stopped. Open closes what was open, makes a missing file, connects,
 * then compares the schema's names with the table list and writes only if something is missing.
 * ClearTodayMarks needs the connection that Open leaves behind. Both hand their SqliteErrors to
 * Failure, with the kind chosen from the path, the engine's cause or the step's own fallback.
 */
#include "roster/RosterFile.h"

#include "roster/RosterSchema.h"
#include "sqlite/SqliteConnection.h"
#include "sqlite/SqliteError.h"
#include "sqlite/SqliteStatement.h"
#include "sqlite/SqliteTransaction.h"

#include <QFile>
#include <QFileInfo>

namespace RosterFile {
namespace {

// The unencrypted engine's files begin with this header; ours are encrypted from the first byte.
bool IsPlainDatabase(const QString& path) {
    // The length 16 takes in the literal's closing zero byte, which belongs to the header. A file
    // that cannot be read, or is shorter than 16 bytes, counts as not plain, and the engine's
    // cause then decides.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
}

// The path is looked at before the engine's cause, so a folder or an unencrypted database gets its
// own kind instead of the more general one its cause would map to.
RosterErrorKind OpenFailureKind(const QString& file, const SqliteError& error) {
    if (QFileInfo(file).isDir())
        return RosterErrorKind::FileIsFolder;
    if (IsPlainDatabase(file))
        return RosterErrorKind::FileIsPlainDatabase;
    switch (error.Reason()) {
        case SqliteError::Cause::NotADatabase:
            return RosterErrorKind::WrongPasswordOrDamaged;
        case SqliteError::Cause::Busy:
            return RosterErrorKind::FileBusy;
        case SqliteError::Cause::NoAccess:
            return RosterErrorKind::FileNoPermission;
        default:
            return RosterErrorKind::FileUnopenable;
    }
}

// A write at start-up failed: why, where the engine tells it, else `otherwise`.
RosterErrorKind WriteFailureKind(const SqliteError& error, RosterErrorKind otherwise) {
    // NoAccess means FileReadOnly here but FileNoPermission in OpenFailureKind: by this point the
    // file has been opened, and it is the later step that was refused.
    switch (error.Reason()) {
        case SqliteError::Cause::ReadOnly:
        case SqliteError::Cause::NoAccess:
            return RosterErrorKind::FileReadOnly;
        case SqliteError::Cause::Busy:
            return RosterErrorKind::FileBusy;
        case SqliteError::Cause::DiskFull:
            return RosterErrorKind::DiskFull;
        default:
            return otherwise;
    }
}

struct Table {
    const char* name;
    const char* columns;
};

// Both the check and the creation walk this list, so a table added here also reaches existing
// rosters the next time they are opened.
constexpr Table kTables[] = {
    {Roster::kTenTable, Roster::kTenColumns},     {Roster::kGradeTable, Roster::kGradeColumns},
    {Roster::kVerseTable, Roster::kVerseColumns}, {Roster::kAbsentTable, Roster::kAbsentColumns},
    {Roster::kRoundTable, Roster::kRoundColumns}, {Roster::kHistoryTable, Roster::kHistoryColumns}};

QString HistoryIndex() {
    return Roster::Field(Roster::kHistoryTable) + QStringLiteral("_time");
}

// Tables and indexes come back in one list, so the history's index can be looked up in the same
// way as a table.
QStringList SchemaNames(SqliteConnection& connection) {
    QStringList names;
    SqliteStatement& statement = connection.Prepared(
        QStringLiteral("select name from sqlite_master where type in ('table', 'index')"));
    while (statement.Step())
        names << statement.Text(0);
    statement.Reset();
    return names;
}

// Tables that exist are left alone, so that a foreign shape is still refused by the first
// statement that reads it.
void CreateMissingTables(SqliteConnection& connection, const QStringList& existing) {
    // Whatever is missing is committed together. Names are compared without case because SQLite
    // does the same: in a roster that holds _NAME_TEN, creating _name_ten would fail.
    SqliteTransaction transaction(connection);
    for (const Table& table : kTables) {
        if (!existing.contains(Roster::Field(table.name), Qt::CaseInsensitive))
            connection.Execute(
                Roster::CreateTable(Roster::Field(table.name), Roster::Field(table.columns)));
    }
    // Today's page of the history finds its rows by time instead of walking the whole history.
    if (!existing.contains(HistoryIndex(), Qt::CaseInsensitive))
        connection.Execute(QStringLiteral("create index %1 on %2 (%3)")
                               .arg(HistoryIndex(), Roster::Field(Roster::kHistoryTable),
                                    Roster::Field(Roster::kTimeColumn)));
    transaction.Commit();
}

// True only when the index is there as well. Open then skips the creating transaction, so a
// complete roster is not written to at this step.
bool HasEveryTable(const QStringList& existing) {
    for (const Table& table : kTables) {
        if (!existing.contains(Roster::Field(table.name), Qt::CaseInsensitive))
            return false;
    }
    return existing.contains(HistoryIndex(), Qt::CaseInsensitive);
}

}  // namespace

// The path is made absolute so that the error names one definite file even when the caller passed
// a relative path.
RosterError Failure(RosterErrorKind kind, const QString& file, const SqliteError& error) {
    RosterError failure;
    failure.kind = kind;
    failure.file = QFileInfo(file).absoluteFilePath();
    failure.detail = error.Message();
    failure.engineCode = error.Code();
    return failure;
}

RosterStatus Open(SqliteConnection& connection, const QString& file, const QString& password) {
    connection.Close();
    // Create is called only for a path where nothing exists. It makes no roster tables here; the
    // new file goes through the same schema check below as an old one.
    if (!QFileInfo::exists(file)) {
        try {
            SqliteConnection::Create(file, password);
        } catch (const SqliteError& error) {
            return Failure(RosterErrorKind::FileUncreatable, file, error);
        }
    }
    try {
        connection.Open(file, password);
    } catch (const SqliteError& error) {
        return Failure(OpenFailureKind(file, error), file, error);
    }
    try {
        const QStringList existing = SchemaNames(connection);
        if (!HasEveryTable(existing))
            CreateMissingTables(connection, existing);
    } catch (const SqliteError& error) {
        // Without this the caller would keep an open connection to a roster that may lack tables;
        // closed, later operations report Closed instead.
        connection.Close();
        return Failure(WriteFailureKind(error, RosterErrorKind::TablesUncreatable), file, error);
    }
    return std::nullopt;
}

RosterStatus ClearTodayMarks(SqliteConnection& connection, const QString& file) {
    if (!connection.IsOpen())
        return RosterError{RosterErrorKind::Closed};
    try {
        // One transaction: a single flush for the whole roster, and a failure part-way changes
        // nothing. Rows without a mark are left as they are.
        SqliteTransaction transaction(connection);
        // In SQLite "is not" also holds for a null compared with a value, so a null mark is reset
        // too, where "<>" would pass over it. A mark of 3 becomes 0 in the ten-point table, and a
        // B becomes empty text in the grade table.
        connection.Execute(QStringLiteral("update %1 set %3 = 0 where %3 is not 0; "
                                          "update %2 set %3 = '' where %3 is not ''")
                               .arg(Roster::Field(Roster::kTenTable),
                                    Roster::Field(Roster::kGradeTable),
                                    Roster::Field(Roster::kTodayColumn)));
        transaction.Commit();
    } catch (const SqliteError& error) {
        return Failure(WriteFailureKind(error, RosterErrorKind::TodayResetFailed), file, error);
    }
    return std::nullopt;
}

}  // namespace RosterFile
