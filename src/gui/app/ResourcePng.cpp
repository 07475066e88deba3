#include "app/ResourcePng.h"

#include <QImageReader>

QImage ReadResourcePng(const QString& path) {
    QImageReader reader(path, QByteArrayLiteral("png"));
    // Only the reader for the format given: the built-in one, as no plugin claims PNG.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
