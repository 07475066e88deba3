#pragma once

#include "excel/ByteWriter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The compound file container that holds the streams of an .xls file: version 3, 512-byte
// sectors, a file allocation table (extended beyond the header when the file grows past about
// 7 MB), a directory, and a mini stream for streams shorter than the cutoff.
class CompoundFile {
public:
    static constexpr char kSignature[8] = {'\xD0', '\xCF', '\x11', '\xE0',
                                           '\xA1', '\xB1', '\x1A', '\xE1'};

    // The header takes the first sector of a container.
    static constexpr qsizetype kHeaderSize = 512;

    // A container holding one stream, named streamName, under its root storage.
    static QByteArray Build(const QString& streamName, QByteArrayView stream);
    // The same around a stream that lies in file after kHeaderSize bytes of room: the header
    // goes into the room and the rest of the container after the stream, which is not copied.
    static QByteArray Wrap(const QString& streamName, ByteWriter&& file);

    // The first stream named one of names (compared without regard to case) in a container of
    // version 3 or 4; nothing when there is none or the container is damaged.
    static std::optional<QByteArray> ReadStream(const QByteArray& file, const QStringList& names);
};
