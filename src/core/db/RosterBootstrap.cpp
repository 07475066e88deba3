#include "db/RosterBootstrap.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/DbRecordset.h"
#include "db/DbStatement.h"
#include "db/DbTransaction.h"
#include "db/RosterSchema.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace Roster {
namespace {

const QString kToday = QString::fromUtf8(kTodayColumn);

QString FileName() {
    return QString::fromUtf8(kFileName);
}

// The unencrypted engine's files begin with this header; ours are encrypted from the first byte.
bool IsPlainDatabase(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
}

QString Describe(const QString& reason, const QString& detail) {
    QString text = QStringLiteral("无法使用花名册数据库“%1”：%2")
                       .arg(QFileInfo(FileName()).absoluteFilePath(), reason);
    if (!detail.isEmpty())
        text += QStringLiteral("（%1）").arg(detail);
    return text + QStringLiteral("。");
}

QString OpenFailure(const DbConnection& connection) {
    const QString file = FileName();
    const QString detail = connection.LastOpenFailure();
    if (QFileInfo(file).isDir())
        return Describe(QStringLiteral("这是一个文件夹，不是数据库文件"), QString());
    if (IsPlainDatabase(file))
        return Describe(QStringLiteral("这是一个未加密的数据库，不是 Kestova 花名册"), QString());
    switch (connection.LastOpenFailureCode() & 0xff) {
        case SQLITE_NOTADB:
            return Describe(QStringLiteral("密码不正确，或者该文件不是 Kestova 花名册数据库，"
                                           "或者已经损坏"),
                            detail);
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Describe(QStringLiteral("另一个程序正在使用该文件"), detail);
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return Describe(QStringLiteral("没有读写该文件的权限，或者无法打开它"), detail);
        default:
            return Describe(QStringLiteral("无法打开该文件"), detail);
    }
}

QString ResetFailure(const DbError& error) {
    switch (error.Code() & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return Describe(QStringLiteral("该文件或所在文件夹是只读的，无法写入"),
                            error.Description());
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Describe(QStringLiteral("另一个程序正在使用该文件"), error.Description());
        case SQLITE_FULL:
            return Describe(QStringLiteral("磁盘已满"), error.Description());
        default:
            if (error.Description().startsWith(QLatin1String("no such table")))
                return Describe(
                    QStringLiteral("该文件缺少花名册的数据表，不是 Kestova 花名册数据库"),
                    error.Description());
            return Describe(QStringLiteral("无法清除今日成绩"), error.Description());
    }
}

QString CreateFailure(const DbError& error) {
    switch (error.Code() & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_FULL:
            return ResetFailure(error);
        default:
            return Describe(QStringLiteral("无法创建花名册的数据表"), error.Description());
    }
}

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
    while (names.Step())
        existing << DbValues::ToString(names.Column(0));
    for (const auto& [table, columns] : {std::pair{kTenTable, kTenColumns},
                                         {kGradeTable, kGradeColumns},
                                         {kVerseTable, kVerseColumns}}) {
        if (existing.contains(Field(table), Qt::CaseInsensitive))
            continue;
        DbStatement create(connection.GetConnection(), CreateTable(Field(table), Field(columns)));
        while (create.Step()) {
        }
    }
}

// Every today mark goes back to "none"; totals and grade counts stay.
void ClearTodayMarks(DbConnection& connection, DbRecordset& recordset) {
    recordset.Open(SelectAll(QString::fromUtf8(kTenTable)), connection);
    while (!recordset.IsEOF()) {
        recordset.PutInt(kToday, 0);
        recordset.MoveNext();
    }
    recordset.Close();
    recordset.Open(SelectAll(QString::fromUtf8(kGradeTable)), connection);
    while (!recordset.IsEOF()) {
        recordset.PutString(kToday, QString());
        recordset.MoveNext();
    }
    recordset.Close();
}

}  // namespace

bool Bootstrap(DbConnection& connection, DbRecordset& recordset, const QString& password,
               QString* errorText) {
    const QString provider = QString::fromUtf8(kProvider);
    const QString file = FileName();
    if (!DbConnection::FileExists(file)) {
        try {
            connection.CreateDatabase(provider, file, password);
        } catch (const DbError& error) {
            return Fail(errorText,
                        Describe(QStringLiteral("无法创建该文件，所在文件夹不存在或不可写"),
                                 error.Description()));
        }
    }
    connection.Open(DbConnection::BuildConnectionString(provider, file, password), QString(),
                    QString(), adConnectUnspecified);
    if (!connection.GetConnection())
        return Fail(errorText, OpenFailure(connection));

    // One transaction: a single flush for the whole roster, and a failure part-way changes
    // nothing.
    bool creatingTables = false;
    try {
        DbTransaction transaction(connection);
        creatingTables = true;
        CreateMissingTables(connection);
        creatingTables = false;
        ClearTodayMarks(connection, recordset);
        transaction.Commit();
    } catch (const DbError& error) {
        recordset.Close();
        connection.Close();
        return Fail(errorText, creatingTables ? CreateFailure(error) : ResetFailure(error));
    }
    return true;
}

}  // namespace Roster
