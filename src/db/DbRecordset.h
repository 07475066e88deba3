#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class CDbConnection;

// A static, fully read, scrollable result of one statement, with rows that can be changed and
// appended and are written back to their table. Every operation but Close raises CDbError.
class CDbRecordset {
public:
    CDbRecordset();
    virtual ~CDbRecordset();
    CDbRecordset(const CDbRecordset&) = delete;
    CDbRecordset& operator=(const CDbRecordset&) = delete;

    // Runs statement on the connection. Each "?" of the statement takes the next text of
    // parameters as a bound value, so no parameter text can change the statement. A statement
    // that returns no rows (delete) leaves the recordset closed.
    void Open(const QString& statement, CDbConnection& connection, int cursorType, int lockType,
              int options, const QStringList& parameters = {});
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
    void PutInt(const QString& field, int value);
    void PutString(const QString& field, const QString& value);
    void AddNew();
    void Update();

    QString GetErrorText() const { return m_errorText; }

private:
    struct Result;
    QString m_errorText;
    std::unique_ptr<Result> m_result;  // null while closed
    bool m_released = false;
};
