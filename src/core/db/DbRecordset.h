#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class DbConnection;

// A static, fully read, scrollable result of one statement, with rows that can be changed and
// appended and are written back to their table. Every operation but Close raises DbError.
// The cursor is always static and client-side with optimistic locking, whatever the cursor type,
// lock type and options say. A row's change is saved by Update, or when MoveNext, MovePrevious,
// MoveLast or AddNew leave the row; Close drops a change saved neither way. Rows are written back
// only when every column comes from one table. The connection must outlive the open result.
class DbRecordset {
public:
    DbRecordset();
    virtual ~DbRecordset();
    DbRecordset(const DbRecordset&) = delete;
    DbRecordset& operator=(const DbRecordset&) = delete;

    // Runs statement on the connection. Each "?" of the statement takes the next text of
    // parameters as a bound value, so no parameter text can change the statement. A statement
    // that returns no rows (delete) leaves the recordset closed. A result still open is closed
    // first.
    void Open(const QString& statement, DbConnection& connection,
              const QStringList& parameters = {});
    bool Close();
    void Release();

    bool IsEOF() const;
    bool IsBOF() const;
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    int GetRecordCount() const;
    short GetFieldCount() const;
    QString GetFieldName(int position) const;

    QString GetString(const QString& field) const;
    int GetInt(const QString& field) const;
    QString GetValueText(const QString& field) const;
    // A text longer than the column's VARCHAR(n) width (in characters) is refused, and a text that
    // is not a whole number is refused by an INTEGER column; the row keeps its value.
    void PutInt(const QString& field, int value);
    void PutString(const QString& field, const QString& value);
    void AddNew();
    void Update();

    QString GetErrorText() const { return m_errorText; }

private:
    struct Result;
    Result& Opened() const;  // raises unless a result is open

    QString m_errorText;
    std::unique_ptr<Result> m_result;  // null while closed
    bool m_released = false;
};
