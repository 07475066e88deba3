#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The program's texts name Windows faces ("黑体", "宋体", "新宋体", "Arial"). This is the one
// place that maps them to faces installed on Linux (WenQuanYi Zen Hei for the Chinese faces, its
// fixed-pitch cut for 新宋体, Liberation Sans, metric-compatible with Arial, with a CJK fallback
// so names still render).
namespace Fonts {

// The installed family list standing in for a Windows face name.
QStringList FamiliesFor(const QString& windowsFace);

// A font of the Windows face at a size in points.
QFont PointFont(const QString& windowsFace, qreal points, int weight = QFont::Normal);

// A font of the Windows face whose cell height is the given number of pixels.
QFont PixelFont(const QString& windowsFace, int pixels, int weight = QFont::Normal);

// The 9-point dialog font ("新宋体") every window of the program uses.
QFont DialogFont();

}  // namespace Fonts
