#include "platform/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ScreenPlacement {
namespace {

// One axis of a rectangle, in 64 bits: a saved left edge near INT_MAX plus a width near INT_MAX
// must not wrap around and seem to lie on the screen.
struct Span {
    std::int64_t start;
    std::int64_t length;
};

// Without an area to place into, a window is only kept within the coordinates it can have. QRect
// adds the width to the left edge before it subtracts one, so that sum must fit as well.
constexpr Span kAllCoordinates{std::numeric_limits<int>::min(), (std::int64_t{1} << 32) - 1};

bool Inside(Span span, Span area) {
    return span.length > 0 && span.start >= area.start &&
           span.start + span.length <= area.start + area.length;
}

// The span moved, and cut down where it is longer, to lie inside the area.
Span Clamp(Span span, Span area) {
    const std::int64_t length = std::clamp<std::int64_t>(span.length, 1, area.length);
    const std::int64_t start =
        std::clamp(span.start, area.start, area.start + area.length - length);
    return {start, length};
}

int ToInt(std::int64_t value) {
    return static_cast<int>(value);
}

}  // namespace

QRect Place(QPoint topLeft, QSize size, const QList<QRect>& availableScreens,
            const QRect& primaryArea) {
    const Span x{topLeft.x(), size.width()};
    const Span y{topLeft.y(), size.height()};
    for (const QRect& screen : availableScreens) {
        if (Inside(x, {screen.x(), screen.width()}) && Inside(y, {screen.y(), screen.height()}))
            return {topLeft, size};
    }
    const bool noArea = primaryArea.isEmpty();
    const Span placedX =
        Clamp(x, noArea ? kAllCoordinates : Span{primaryArea.x(), primaryArea.width()});
    const Span placedY =
        Clamp(y, noArea ? kAllCoordinates : Span{primaryArea.y(), primaryArea.height()});
    return {ToInt(placedX.start), ToInt(placedY.start), ToInt(placedX.length),
            ToInt(placedY.length)};
}

QRect PlaceOnScreens(QPoint topLeft, QSize size) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return Place(topLeft, size, areas, primary ? primary->availableGeometry() : QRect());
}

}  // namespace ScreenPlacement
