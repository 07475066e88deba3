#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window whose rectangle was saved in an earlier session goes now. Monitors come and
// go between lessons (a projector unplugged, a laptop taken home), and the configuration file
// can hold any number, so a saved rectangle may lie beyond every screen of today.
namespace ScreenPlacement {

// The rectangle to show for a saved top-left corner and size. A rectangle that lies wholly
// inside the available area of one screen stays where it is. Any other one, however large or
// far away, is moved inside the primary screen's available area, its size cut down to that
// area where it is larger (and raised to one pixel where it is not positive). The saved values
// are plain integers and may be extreme: nothing here overflows. An empty primary area only
// keeps the rectangle within the coordinates a window can have.
QRect Place(QPoint topLeft, QSize size, const QList<QRect>& availableScreens,
            const QRect& primaryArea);

// Place() with the available areas of this session's screens.
QRect PlaceOnScreens(QPoint topLeft, QSize size);

}  // namespace ScreenPlacement
