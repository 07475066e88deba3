#pragma once

#include <QImage>
#include <QString>

// Reads a PNG picture of the program's own resources with Qt's built-in PNG reader. QImage,
// QPixmap and QIcon given a file name first ask every image-format plugin installed (JPEG, GIF,
// ICO...) whether it reads that format, which loads each plugin and its library into the program
// for nothing: about 0.2 MB resident at start-up. A null image when there is no such picture.
QImage ReadResourcePng(const QString& path);
