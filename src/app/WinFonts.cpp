/*
 * Builds fonts from Windows face names by giving Qt an ordered list of families, so that text
 * finds a usable face where the Windows one is not installed. PointFont and PixelFont differ only
 * in the unit of the size.
 */
#include "app/WinFonts.h"

namespace WinFonts {

QStringList FamiliesFor(const QString& windowsFace) {
    static const QString cjk = QStringLiteral("WenQuanYi Zen Hei");
    // The order is the preference: Liberation Sans is taken before Arial itself when both are
    // installed.
    if (windowsFace.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), cjk};
    if (windowsFace == QStringLiteral("黑体"))
        return {cjk, QStringLiteral("Noto Sans CJK SC"), QStringLiteral("SimHei")};
    if (windowsFace == QStringLiteral("宋体") || windowsFace == QStringLiteral("新宋体"))
        return {cjk, QStringLiteral("Noto Serif CJK SC"), QStringLiteral("SimSun")};
    // An unlisted face is tried under its own name, with the Chinese family behind it.
    return {windowsFace, cjk};
}

QFont PointFont(const QString& windowsFace, qreal points, int weight) {
    QFont font;
    font.setFamilies(FamiliesFor(windowsFace));
    font.setPointSizeF(points);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

QFont PixelFont(const QString& windowsFace, int pixels, int weight) {
    QFont font;
    font.setFamilies(FamiliesFor(windowsFace));
    font.setPixelSize(pixels);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

QFont DialogFont() {
    return PointFont(QStringLiteral("新宋体"), 9);
}

}  // namespace WinFonts
