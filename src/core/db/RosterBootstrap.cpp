/*
 * Brings a roster file into a usable state at start: creates it if it is absent, opens it, adds
 * missing tables and clears the today marks. The table work and the clearing share one
 * transaction, so a failure in either undoes both. A failure becomes a message for the user,
 * chosen from the engine's result code and the stage reached: OpenFailure serves the opening,
 * CreateFailure the tables and ResetFailure the rest of the transaction. On success the connection
 * stays open for the caller.
 */
#include "db/RosterBootstrap.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/DbRecordset.h"
#include "db/DbStatement.h"
#include "db/DbTransaction.h"
#include "db/RosterSchema.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace Roster {
namespace {

const QString kToday = QString::fromUtf8(kTodayColumn);

// The unencrypted engine's files begin with this header; ours are encrypted from the first byte.
bool IsPlainDatabase(const QString& path) {
    // The 16 bytes are the 15 characters and the zero byte that ends the literal. A shorter or
    // unreadable file gives false.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
}

// The full stop is added here, after the optional detail in brackets, so a reason is passed
// without closing punctuation.
QString Describe(const QString& file, const QString& reason, const QString& detail) {
    QString text = QCoreApplication::translate("RosterBootstrap", "无法使用花名册数据库“%1”：%2")
                       .arg(QFileInfo(file).absoluteFilePath(), reason);
    if (!detail.isEmpty())
        text += QCoreApplication::translate("RosterBootstrap", "（%1）").arg(detail);
    return text + QCoreApplication::translate("RosterBootstrap", "。");
}

// A folder and an unencrypted database are recognised from the file itself before the result code
// is looked at, because the code could give only a vaguer reason. Their messages leave out the
// engine's detail.
QString OpenFailure(const QString& file, const DbConnection& connection) {
    const QString detail = connection.LastOpenFailure();
    if (QFileInfo(file).isDir())
        return Describe(
            file, QCoreApplication::translate("RosterBootstrap", "这是一个文件夹，不是数据库文件"),
            QString());
    if (IsPlainDatabase(file))
        return Describe(file,
                        QCoreApplication::translate("RosterBootstrap",
                                                    "这是一个未加密的数据库，不是 Kestova 花名册"),
                        QString());
    // The low byte of an extended code is the primary code: 517, a special case of busy, gives 517
    // & 0xff = 5, which is SQLITE_BUSY.
    switch (connection.LastOpenFailureCode() & 0xff) {
        case SQLITE_NOTADB:
            return Describe(
                file,
                QCoreApplication::translate("RosterBootstrap",
                                            "密码不正确，或者该文件不是 Kestova 花名册数据库，"
                                            "或者已经损坏"),
                detail);
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Describe(
                file, QCoreApplication::translate("RosterBootstrap", "另一个程序正在使用该文件"),
                detail);
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return Describe(file,
                            QCoreApplication::translate("RosterBootstrap",
                                                        "没有读写该文件的权限，或者无法打开它"),
                            detail);
        default:
            return Describe(file, QCoreApplication::translate("RosterBootstrap", "无法打开该文件"),
                            detail);
    }
}

QString ResetFailure(const QString& file, const DbError& error) {
    // Reduced to the primary code as in OpenFailure: 1544, a read-only folder, gives 8, which is
    // SQLITE_READONLY.
    switch (error.Code() & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return Describe(file,
                            QCoreApplication::translate("RosterBootstrap",
                                                        "该文件或所在文件夹是只读的，无法写入"),
                            error.Description());
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Describe(
                file, QCoreApplication::translate("RosterBootstrap", "另一个程序正在使用该文件"),
                error.Description());
        case SQLITE_FULL:
            return Describe(file, QCoreApplication::translate("RosterBootstrap", "磁盘已满"),
                            error.Description());
        default:
            return Describe(file,
                            QCoreApplication::translate("RosterBootstrap", "无法清除今日成绩"),
                            error.Description());
    }
}

// The four codes passed on have the same cause and text at either stage. The others must not reach
// ResetFailure's default, which would blame the clearing of today's scores.
QString CreateFailure(const QString& file, const DbError& error) {
    switch (error.Code() & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_FULL:
            return ResetFailure(file, error);
        default:
            return Describe(
                file, QCoreApplication::translate("RosterBootstrap", "无法创建花名册的数据表"),
                error.Description());
    }
}

// Returns false so that a caller can report and leave in one statement. A null errorText drops the
// message.
bool Fail(QString* errorText, const QString& text) {
    if (errorText)
        *errorText = text;
    return false;
}

// A first start killed after the file was made but before its tables were leaves a roster with
// some or none of them. Whatever is missing is made as a new roster has it; tables that exist
// are left alone, so a foreign shape is still refused by the reset that follows.
void CreateMissingTables(DbConnection& connection) {
    QStringList existing;
    DbStatement names(connection.GetConnection(),
                      QStringLiteral("select name from sqlite_master where type = 'table'"));
    // The names are read to the end before the first create, so no table is made while this read
    // is still running.
    while (names.Step())
        existing << DbValues::ToString(names.Column(0));
    for (const auto& [table, columns] : {std::pair{kTenTable, kTenColumns},
                                         {kGradeTable, kGradeColumns},
                                         {kVerseTable, kVerseColumns}}) {
        // SQLite ignores case in table names, so a table spelled in another case would make the
        // create fail.
        if (existing.contains(Field(table), Qt::CaseInsensitive))
            continue;
        DbStatement create(connection.GetConnection(), CreateTable(Field(table), Field(columns)));
        // A create gives no rows: the first Step does the work and returns false.
        while (create.Step()) {
        }
    }
}

// Every today mark goes back to "none"; totals and grade counts stay.
void ClearTodayMarks(DbConnection& connection, DbRecordset& recordset) {
    // The recordset is the caller's and is reused for both tables. An empty table is at its end at
    // once and is skipped.
    recordset.Open(SelectAll(QString::fromUtf8(kTenTable)), connection);
    while (!recordset.IsEOF()) {
        recordset.PutInt(kToday, 0);
        // Moving on is what saves the change, for the last row too, where the move reaches the
        // end. Closing straight after PutInt would lose it.
        recordset.MoveNext();
    }
    recordset.Close();
    recordset.Open(SelectAll(QString::fromUtf8(kGradeTable)), connection);
    while (!recordset.IsEOF()) {
        // This table keeps its mark as text, where the one above keeps a number.
        recordset.PutString(kToday, QString());
        recordset.MoveNext();
    }
    recordset.Close();
}

}  // namespace

// True leaves the connection open and the recordset closed. False leaves a message in errorText,
// if one was given; after a failure inside the transaction both objects are closed.
bool Bootstrap(DbConnection& connection, DbRecordset& recordset, const QString& file,
               const QString& password, QString* errorText) {
    const QString provider = QString::fromUtf8(kProvider);
    if (!DbConnection::FileExists(file)) {
        try {
            connection.CreateDatabase(provider, file, password);
        } catch (const DbError& error) {
            return Fail(errorText,
                        Describe(file,
                                 QCoreApplication::translate(
                                     "RosterBootstrap", "无法创建该文件，所在文件夹不存在或不可写"),
                                 error.Description()));
        }
    }
    // A file just created takes the same path as an old one: it is opened here and gets its tables
    // below. A failed opening is recognised by the missing handle.
    connection.Open(DbConnection::BuildConnectionString(provider, file, password), QString(),
                    QString(), adConnectUnspecified);
    if (!connection.GetConnection())
        return Fail(errorText, OpenFailure(file, connection));

    // One transaction: a single flush for the whole roster, and a failure part-way changes
    // nothing.
    bool creatingTables = false;
    // creatingTables is declared outside the try so that the handler can read it. It is true just
    // while tables are made, so a failure to begin or to commit is reported through ResetFailure.
    try {
        DbTransaction transaction(connection);
        creatingTables = true;
        CreateMissingTables(connection);
        creatingTables = false;
        // A table of a foreign shape raises here, and the tables just added are then rolled back
        // too.
        ClearTodayMarks(connection, recordset);
        transaction.Commit();
    } catch (const DbError& error) {
        // The transaction's destructor ran before this handler and has already rolled back on the
        // connection, which therefore could not be closed any earlier. A failed commit takes the
        // same way, since it leaves the transaction open.
        recordset.Close();
        connection.Close();
        return Fail(errorText,
                    creatingTables ? CreateFailure(file, error) : ResetFailure(file, error));
    }
    return true;
}

}  // namespace Roster
