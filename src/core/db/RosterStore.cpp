/*
 * Carries out the operations on one roster file: opening it, drawing names and verses, scoring,
 * ranking, editing, backing up and restoring. UseFile chooses the file and Open must succeed
 * before the tables are read or written. Most methods share m_connection and the single
 * m_recordset, so each closes the recordset on success and on failure, leaving it free for the
 * next call. A DbError is caught here and handed back as a RosterError. Replacing a whole table
 * starts with a backup and then runs in one transaction, so a failure leaves either the old rows
 * or a message saying why they could not be brought back.
 */
#include "db/RosterStore.h"

#include "db/DbError.h"
#include "db/DbStatement.h"
#include "db/DbTransaction.h"
#include "db/DrawTables.h"
#include "db/RosterBootstrap.h"
#include "db/RosterSchema.h"

#include <sqlite3.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include <functional>

namespace {

// Leaves rollbackFailure empty, which tells the caller the tables are unchanged; the write methods
// that run a transaction build their error themselves.
RosterError ErrorOf(const DbError& error) {
    return {error.Description(), {}};
}

}  // namespace

// Leaves the store closed: the old file is let go before m_file changes, and Open has to follow.
// The backups are tied to the file too, so they are rebuilt with it.
void RosterStore::UseFile(const QString& file, const QString& backupFolder) {
    Close();
    m_file = file;
    m_backups = RosterBackups(file, backupFolder);
}

RosterStatus RosterStore::Open(const QString& password) {
    QString reason;
    m_open = Roster::Bootstrap(m_connection, m_recordset, m_file, password, &reason);
    // Bootstrap has already closed the connection when it returns false, so no Close is needed on
    // this path.
    if (!m_open)
        return RosterError{reason, {}};
    try {
        // Comes after Bootstrap because it needs the open connection. If it fails, the store is
        // closed again, so m_open never stays true for a roster without the draw's tables.
        DrawTables::Ensure(m_connection);
    } catch (const DbError& error) {
        Close();
        return RosterError{QCoreApplication::translate(
                               "RosterStore", "无法在花名册数据库中添加点名记录的数据表：%1")
                               .arg(error.Description()),
                           {}};
    }
    return std::nullopt;
}

// The recordset goes first because it works on the connection closed after it.
void RosterStore::Close() {
    m_open = false;
    m_recordset.Close();
    m_connection.Close();
}

// Every mode other than TenPoint is taken as the grade table.
QString RosterStore::TableOf(ScoringMode mode) {
    return Roster::Field(mode == ScoringMode::TenPoint ? Roster::kTenTable : Roster::kGradeTable);
}

RosterResult<int> RosterStore::StudentCount(ScoringMode mode) {
    try {
        m_recordset.Open(Roster::SelectAll(TableOf(mode)), m_connection);
        // Read into a local because the recordset is closed before returning.
        const int count = m_recordset.GetRecordCount();
        m_recordset.Close();
        return count;
    } catch (const DbError& error) {
        m_recordset.Close();
        return ErrorOf(error);
    }
}

// Lists the names a roll passes through, ending on the drawn student. Both branches count on 序号
// running 1, 2, 3 without gaps, as ReplaceRoster and WriteTable number the rows, and on chosen
// being at least 1.
RosterResult<QStringList> RosterStore::RollingNames(ScoringMode mode, int chosen, int count) {
    const QString table = TableOf(mode);
    const QString name = Roster::Field(Roster::kNameColumn);
    QStringList names;
    try {
        // With chosen 30 and count 10 the query asks for 序号 above 20, and the first ten rows are
        // students 21 to 30, rolled upwards. A chosen number no greater than count has too few
        // students before it, so that roll runs downwards instead.
        if (chosen > count) {
            // Students chosen - count + 1 up to chosen.
            m_recordset.Open(Roster::SelectAbove(table, chosen - count), m_connection);
            for (int i = 0; i < count && !m_recordset.IsEOF(); ++i) {
                names << m_recordset.GetString(name);
                m_recordset.MoveNext();
            }
        } else {
            // Students chosen + count - 1 down to chosen. A roster shorter than that continues
            // from its last student, so every roll keeps its steps and still ends on the drawn
            // one.
            m_recordset.Open(Roster::SelectBelow(table, chosen + count), m_connection);
            QStringList rows;  // in stored order, which is sequence number order
            for (; !m_recordset.IsEOF(); m_recordset.MoveNext())
                rows << m_recordset.GetString(name);
            const qsizetype size = rows.size();
            // A roster that no longer reaches the drawn student gives an empty list rather than a
            // roll ending on someone else. The test also keeps size from being 0 in the remainder
            // below.
            if (size >= chosen) {
                // With chosen 3, count 10 and 5 students, the index starts at 11 % 5 = 1 (student
                // 2), then 0 (student 1), then 9 % 5 = 4 (student 5), and at step 9 it is 2,
                // student 3. The last index is always chosen - 1.
                for (int step = 0; step < count; ++step)
                    names << rows[(chosen + count - 2 - step) % size];
            }
        }
        m_recordset.Close();
        return names;
    } catch (const DbError& error) {
        m_recordset.Close();
        return ErrorOf(error);
    }
}

// Prefers a line holding both characters and falls back to one holding either, taking the first
// match in stored order. Finding no line is a success whose value is an empty optional; only a
// database failure gives an error, so callers have two things to check.
RosterResult<std::optional<QString>> RosterStore::VerseFor(const QString& last,
                                                           const QString& previous) {
    const QString verse = Roster::Field(Roster::kVerseColumn);
    const QStringList characters = {last, previous};
    try {
        std::optional<QString> found;
        for (const QString& statement : {Roster::VerseWithBoth(), Roster::VerseWithEither()}) {
            m_recordset.Open(statement, m_connection, characters);
            if (m_recordset.GetRecordCount() > 0)
                found = m_recordset.GetString(verse);
            // Closed before the match is examined, since the second statement needs the same
            // recordset and a match leaves the loop.
            m_recordset.Close();
            if (found)
                break;
        }
        return found;
    } catch (const DbError& error) {
        m_recordset.Close();
        return ErrorOf(error);
    }
}

// Shared path of the two scoring methods: finds the student's row, lets change edit it and saves
// it. The edits reach the table only through Update, so change may refuse by returning an error,
// and a DbError it throws is caught here as well.
RosterStatus RosterStore::RecordInRow(const QString& table, int sequence,
                                      const std::function<RosterStatus(DbRecordset&)>& change) {
    try {
        m_recordset.Open(Roster::SelectBySequence(table, sequence), m_connection);
        // Without this check the change would run with no current row.
        if (m_recordset.IsEOF()) {
            m_recordset.Close();
            return RosterError{
                QCoreApplication::translate("RosterStore",
                                            "名单中没有序号为 %1 的学生，成绩没有记下。"
                                            "名单可能在点名之后被修改了。")
                    .arg(sequence),
                {}};
        }
        // A RosterStatus is true when it holds an error, so the body runs on refusal and leaves
        // before Update.
        if (RosterStatus refused = change(m_recordset)) {
            m_recordset.Close();
            return refused;
        }
        m_recordset.Update();
        m_recordset.Close();
        return std::nullopt;
    } catch (const DbError& error) {
        // Closing drops whatever was changed but not saved: the row stays as it was.
        m_recordset.Close();
        return ErrorOf(error);
    }
}

namespace {

// A counter that would pass the largest stored number would make every ranking fail to read it.
RosterStatus RefuseOverflow(const DbRecordset& row, const QString& counter, int added) {
    // The limit itself is allowed: 32760 + 7 = 32767 passes, while 32760 + 10 = 32770 is refused.
    if (row.GetInt(counter) + added <= Roster::kMaxNumber)
        return std::nullopt;
    return RosterError{
        QCoreApplication::translate("RosterStore",
                                    "%1的“%2”已经是 %3，再加 %4 就超过了名单能记下的最大数 "
                                    "%5，这次的成绩没有记下。")
            .arg(row.GetString(Roster::Field(Roster::kNameColumn)), counter)
            .arg(row.GetInt(counter))
            .arg(added)
            .arg(Roster::kMaxNumber),
        {}};
}

}  // namespace

// Today's mark is replaced while the total grows: a total of 45 and a score of 8 give 今日 8 and 总分
// 53, saved together by one Update.
RosterStatus RosterStore::RecordPoints(int sequence, int score) {
    return RecordInRow(Roster::Field(Roster::kTenTable), sequence,
                       [score](DbRecordset& row) -> RosterStatus {
                           const QString total = Roster::Field(Roster::kTotalColumn);
                           // Checked before either field is changed, so a refused score leaves no
                           // half-edited row.
                           if (RosterStatus refused = RefuseOverflow(row, total, score))
                               return refused;
                           row.PutInt(Roster::Field(Roster::kTodayColumn), score);
                           row.PutInt(total, row.GetInt(total) + score);
                           return std::nullopt;
                       });
}

// The letter is both the mark stored in 今日 and the name of the column counted up, so it must be
// one of A to D: "B" sets 今日 to B and adds 1 to column B.
RosterStatus RosterStore::RecordGrade(int sequence, const QString& letter) {
    return RecordInRow(Roster::Field(Roster::kGradeTable), sequence,
                       [&letter](DbRecordset& row) -> RosterStatus {
                           if (RosterStatus refused = RefuseOverflow(row, letter, 1))
                               return refused;
                           row.PutString(Roster::Field(Roster::kTodayColumn), letter);
                           row.PutInt(letter, row.GetInt(letter) + 1);
                           return std::nullopt;
                       });
}

// Runs a statement and turns each row into a Row through read, keeping the order the statement
// gives. An error part way discards the rows gathered so far, so a caller gets the complete list
// or none.
template <typename Row>
RosterResult<std::vector<Row>> RosterStore::ReadRows(
    const QString& statement, const std::function<Row(const DbRecordset&)>& read) {
    std::vector<Row> rows;
    try {
        m_recordset.Open(statement, m_connection);
        for (; !m_recordset.IsEOF(); m_recordset.MoveNext())
            rows.push_back(read(m_recordset));
        m_recordset.Close();
        return rows;
    } catch (const DbError& error) {
        // Leave the recordset free for the next window.
        m_recordset.Close();
        return ErrorOf(error);
    }
}

// Each ranking reads only the fields it shows: a stored value out of range elsewhere in the row
// does not keep it from opening.
RosterResult<std::vector<TenPointRow>> RosterStore::TenPointRanking(RankingPeriod period) {
    const QString name = Roster::Field(Roster::kNameColumn);
    // The statement has already ranked the rows, so they are only copied out. Here just total and
    // name are filled in; the today ranking below sets today and name.
    if (period == RankingPeriod::AllTime) {
        return ReadRows<TenPointRow>(Roster::TotalRankingTen(), [&name](const DbRecordset& row) {
            TenPointRow read;
            read.total = row.GetInt(Roster::Field(Roster::kTotalColumn));
            read.name = row.GetString(name);
            return read;
        });
    }
    return ReadRows<TenPointRow>(Roster::TodayRankingTen(), [&name](const DbRecordset& row) {
        TenPointRow read;
        read.today = row.GetInt(Roster::Field(Roster::kTodayColumn));
        read.name = row.GetString(name);
        return read;
    });
}

RosterResult<std::vector<GradeRow>> RosterStore::GradeRanking(RankingPeriod period) {
    const QString name = Roster::Field(Roster::kNameColumn);
    // All four counters are read since they decide the order together; the today ranking needs
    // only the letter in 今日.
    if (period == RankingPeriod::AllTime) {
        return ReadRows<GradeRow>(Roster::TotalRankingGrade(), [&name](const DbRecordset& row) {
            GradeRow read;
            read.a = row.GetInt(QStringLiteral("A"));
            read.b = row.GetInt(QStringLiteral("B"));
            read.c = row.GetInt(QStringLiteral("C"));
            read.d = row.GetInt(QStringLiteral("D"));
            read.name = row.GetString(name);
            return read;
        });
    }
    return ReadRows<GradeRow>(Roster::TodayRankingGrade(), [&name](const DbRecordset& row) {
        GradeRow read;
        read.today = row.GetString(Roster::Field(Roster::kTodayColumn));
        read.name = row.GetString(name);
        return read;
    });
}

// Makes a copy stamped with the current time and reports only failure. The methods that replace
// data call it first and stop when it fails, so no roster is replaced without a copy.
RosterStatus RosterStore::BackUp() const {
    if (const RosterResult<QString> copy = m_backups.Make(QDateTime::currentDateTime()); !copy)
        return copy.error;
    return std::nullopt;
}

// Replaces the students of both score tables with the given names, numbered from 1 in list order,
// with all scores cleared. Both tables change in one transaction, so they cannot end up with
// different students.
RosterStatus RosterStore::ReplaceRoster(const QStringList& names) {
    if (RosterStatus failure = BackUp())
        return failure;
    const QString name = Roster::Field(Roster::kNameColumn);
    const QString tenTable = Roster::Field(Roster::kTenTable);
    const QString gradeTable = Roster::Field(Roster::kGradeTable);

    DbRecordset& ten = m_recordset;
    DbRecordset grades;
    // Declared outside the try so the handler can still reach it. It stays empty when beginning
    // the transaction is what failed, and then there is nothing to undo.
    std::optional<DbTransaction> transaction;
    try {
        transaction.emplace(m_connection);
        ten.Open(Roster::DeleteAll(tenTable), m_connection);
        grades.Open(Roster::DeleteAll(gradeTable), m_connection);
        ten.Close();
        grades.Close();
        // The insert is compiled once and run for every name; a recordset would keep every row
        // it adds in memory and find each field by name. The grade table then takes the same
        // students in one statement, which saves a bind and a step a student.
        DbStatement& addTen = m_connection.CachedStatement(Roster::InsertTen());
        const DbValue zero = qint64(0);
        for (int i = 0; i < names.size(); ++i) {
            // toUcs4 counts whole characters, whereas QString::size counts UTF-16 units: a rare
            // character stored as a surrogate pair counts once here and twice there. The throw
            // leads to the handler, whose rollback also brings back the rows deleted above.
            if (names[i].toUcs4().size() > Roster::kNameChars)
                throw DbError(SQLITE_TOOBIG,
                              QStringLiteral("The field %1 is too small to accept the amount of "
                                             "data you attempted to add: it holds at most %2 "
                                             "characters.")
                                  .arg(name)
                                  .arg(Roster::kNameChars));
            const DbValue sequenceValue = qint64(i + 1);
            const DbValue nameValue = names[i];
            // SQLite refuses new bindings on a statement that has been stepped and not reset. The
            // cached statement may also come from an earlier import, so the first pass needs this
            // too.
            addTen.Reset();
            addTen.Bind(1, sequenceValue);
            addTen.Bind(2, nameValue);
            addTen.Bind(3, zero);
            addTen.Bind(4, zero);
            addTen.Step();
        }
        // Has to follow the last insert, because it copies whatever the ten-point table holds at
        // that moment.
        grades.Open(Roster::CopyNamesIntoGrades(), m_connection);
        grades.Close();
        // The draw's tables refer to students by 序号, and those numbers now belong to the new list.
        // Being inside the transaction, this stands or falls with the list itself.
        DrawTables::ForgetRoster(m_connection);
        transaction->Commit();
    } catch (const DbError& error) {
        // Both recordsets are closed before the rollback, so neither is still working on the
        // connection when it runs.
        ten.Close();
        grades.Close();
        return RosterError{error.Description(), transaction ? transaction->Rollback() : QString()};
    }
    return std::nullopt;
}

// Each inner list holds one row's texts in the order of columns, the shape WriteTable takes back.
RosterResult<std::vector<QStringList>> RosterStore::ReadTable(ScoringMode mode,
                                                              const QStringList& columns) {
    return ReadRows<QStringList>(Roster::SelectAll(TableOf(mode)),
                                 [&columns](const DbRecordset& row) {
                                     QStringList texts;
                                     for (const QString& column : columns)
                                         texts << row.GetValueText(column);
                                     return texts;
                                 });
}

// Rewrites one mode's table from the editor's rows; the other mode's table is not touched. Each
// row must hold at least as many texts as there are columns, in the same order.
RosterStatus RosterStore::WriteTable(ScoringMode mode, const std::vector<EditorColumn>& columns,
                                     const std::vector<QStringList>& rows) {
    // Checked before the backup and the transaction, so a typing mistake changes nothing. The
    // parsing further down also relies on it.
    if (const QString bad = FindBadNumber(columns, rows); !bad.isEmpty())
        return RosterError{bad, {}};
    if (RosterStatus failure = BackUp())
        return failure;

    const QString table = TableOf(mode);
    const QString sequence = Roster::Field(Roster::kSequenceColumn);
    std::optional<DbTransaction> transaction;
    try {
        transaction.emplace(m_connection);
        m_recordset.Open(Roster::DeleteAll(table), m_connection);
        m_recordset.Close();
        // Selecting from the emptied table yields no rows but supplies the fields that AddNew
        // fills.
        m_recordset.Open(Roster::SelectAll(table), m_connection);
        for (size_t row = 0; row < rows.size(); ++row) {
            m_recordset.AddNew();
            // 序号 is the row number, whatever was stored before.
            m_recordset.PutInt(sequence, int(row) + 1);
            for (size_t column = 0; column < columns.size(); ++column) {
                const QString& text = rows[row][qsizetype(column)];
                // The parsed number is used without a test because FindBadNumber has already
                // accepted every cell of a number column.
                if (columns[column].isInt)
                    m_recordset.PutInt(columns[column].name, *Roster::ParseNumber(text));
                else
                    m_recordset.PutString(columns[column].name, text);
            }
            // Saves this row before the next AddNew starts another.
            m_recordset.Update();
        }
        m_recordset.Close();
        DrawTables::ForgetRoster(m_connection);
        transaction->Commit();
    } catch (const DbError& error) {
        m_recordset.Close();
        return RosterError{error.Description(), transaction ? transaction->Rollback() : QString()};
    }
    return std::nullopt;
}

// Goes row by row, left to right, and describes the first bad cell only; an empty text means every
// number cell can be stored.
QString RosterStore::FindBadNumber(const std::vector<EditorColumn>& columns,
                                   const std::vector<QStringList>& rows) {
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t column = 0; column < columns.size(); ++column) {
            const QString& text = rows[row][qsizetype(column)];
            if (!columns[column].isInt || Roster::ParseNumber(text))
                continue;
            // Rows are named from 1, as a teacher counts them. The cell's own text is filled in
            // last, so a "%1" typed there is shown as it is and not taken for a placeholder.
            return QCoreApplication::translate("RosterStore",
                                               "第%1行的“%2”不是 0 到 %3 之间的整数：\r\n%4\r\n\r\n"
                                               "名单未保存，请改正后再保存。")
                .arg(row + 1)
                .arg(Roster::FieldTitle(columns[column].name))
                .arg(Roster::kMaxNumber)
                .arg(text);
        }
    }
    return {};
}

// Replaces the roster file with a backup. The order matters: prove the backup opens, copy the
// present roster, close it, put the backup in place, reopen. Reopening goes through Bootstrap,
// which clears the 今日 marks, so the restored roster returns with its totals but without them.
RosterStatus RosterStore::Restore(const QString& backupPath, const QString& password) {
    // A copy the current password cannot open would leave no roster to work with.
    if (const RosterResult<int> students =
            CountStudentsIn(backupPath, password, ScoringMode::TenPoint);
        !students)
        return students.error;
    if (RosterStatus failure = BackUp())
        return failure;
    // The roster must not be open while its file is being replaced.
    Close();
    RosterStatus placed = m_backups.PutInPlace(backupPath);
    // Reopened in either case: after a failed copy the roster is the one it was.
    if (RosterStatus reopened = Open(password))
        return reopened;
    // The store is open again here; a failed copy is still reported, after the reopening. Had the
    // reopening failed, its error would have been returned instead, as it leaves no usable roster.
    return placed;
}

// Uses a connection of its own, so the roster that is open in the store is not disturbed. Restore
// relies on it to test a backup: the file must open with the password and hold the mode's table.
RosterResult<int> RosterStore::CountStudentsIn(const QString& path, const QString& password,
                                               ScoringMode mode) {
    DbConnection connection;
    const QString provider = Roster::Field(Roster::kProvider);
    if (!connection.Open(DbConnection::BuildConnectionString(provider, path, password), {}, {},
                         adConnectUnspecified))
        return RosterError{
            QCoreApplication::translate("RosterStore", "无法用现在的密码打开备份“%1”（%2）")
                .arg(QFileInfo(path).fileName(), connection.LastOpenFailure()),
            {}};
    try {
        DbStatement count(connection.GetConnection(),
                          QStringLiteral("select count(*) from %1").arg(TableOf(mode)));
        // One step is enough, since count(*) yields exactly one row even for an empty table. The
        // statement is destroyed with the try block, before the connection it belongs to.
        count.Step();
        return DbValues::ToString(count.Column(0)).toInt();
    } catch (const DbError& error) {
        return ErrorOf(error);
    }
}

// Like ReadTable, but with the table's field names as well. fields lists every stored column,
// while a row holds only the requested ones in the requested order, so positions in the two lists
// need not match.
RosterResult<ScoreSheet> RosterStore::ReadSheet(ScoringMode mode, const QStringList& columns) {
    ScoreSheet sheet;
    try {
        m_recordset.Open(Roster::SelectAll(TableOf(mode)), m_connection);
        // Taken from the open recordset rather than from a row, so an empty table still gives its
        // field names.
        for (int i = 0; i < m_recordset.GetFieldCount(); ++i)
            sheet.fields << m_recordset.GetFieldName(i);
        for (; !m_recordset.IsEOF(); m_recordset.MoveNext()) {
            QStringList texts;
            for (const QString& column : columns)
                texts << m_recordset.GetValueText(column);
            sheet.rows.push_back(std::move(texts));
        }
        m_recordset.Close();
        return sheet;
    } catch (const DbError& error) {
        m_recordset.Close();
        return ErrorOf(error);
    }
}
