#pragma once

#include <QRect>
#include <QSize>

// Window and control places are given in dialog units of a 9-point dialog font. The one rule of
// the program: that font measures 6 pixels average width and 12 pixels height at 96 dpi, so a
// horizontal unit is 6/4 pixel and a vertical unit 12/8 pixel, rounded to the nearest pixel
// (halves away from zero), as the Windows dialog manager converts them.
namespace DialogUnits {

int ToPixelsX(int units);
int ToPixelsY(int units);
QRect ToPixels(int x, int y, int width, int height);
QSize ToPixels(int width, int height);

}  // namespace DialogUnits
