#include "app/Fonts.h"

namespace Fonts {

QStringList FamiliesFor(const QString& windowsFace) {
    static const QString cjk = QStringLiteral("WenQuanYi Zen Hei");
    if (windowsFace.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), cjk};
    if (windowsFace == QStringLiteral("黑体"))
        return {cjk, QStringLiteral("Noto Sans CJK SC"), QStringLiteral("SimHei")};
    // 新宋体 sets Latin letters and digits in half-width cells, so texts laid out with spaces
    // (the scoring board's scale under its slider) line up only in a fixed-pitch face.
    if (windowsFace == QStringLiteral("新宋体"))
        return {QStringLiteral("WenQuanYi Zen Hei Mono"), cjk, QStringLiteral("NSimSun")};
    if (windowsFace == QStringLiteral("宋体"))
        return {cjk, QStringLiteral("Noto Serif CJK SC"), QStringLiteral("SimSun")};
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

}  // namespace Fonts
