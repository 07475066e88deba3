#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Reads a BIFF8 record and the CONTINUE records that carry on its data, as one sequence of
// bytes. Text characters are the exception the format makes: where characters run on into a
// CONTINUE record, that record starts with a new flags byte telling one- or two-byte characters.
// Every read is checked; running past the data throws ExcelError.
class BiffCursor {
public:
    explicit BiffCursor(std::vector<QByteArray> chunks) : m_chunks(std::move(chunks)) {}

    quint8 U8();
    quint16 U16();
    quint32 U32();
    double F64();
    void Skip(qint64 count);
    // count characters; highBytes tells the width until a CONTINUE record says otherwise.
    QString Chars(int count, bool highBytes);
    // A string with a 16-bit (XLUnicodeString) or 8-bit (ShortXLUnicodeString) length, without
    // rich-text or phonetic data.
    QString String16();
    QString String8();
    bool AtEnd();

private:
    // Moves to the next chunk when the current one is used up; false at the end of all.
    bool Available();

    std::vector<QByteArray> m_chunks;
    std::size_t m_chunk = 0;
    qsizetype m_at = 0;
};
