#include "app/DialogUnits.h"

namespace DialogUnits {
namespace {

constexpr int kBaseWidth = 6;    // average character width of the 9-point dialog font
constexpr int kBaseHeight = 12;  // character height of that font

// MulDiv: a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

int ToPixelsX(int units) {
    return MulDiv(units, kBaseWidth, 4);
}

int ToPixelsY(int units) {
    return MulDiv(units, kBaseHeight, 8);
}

QRect ToPixels(int x, int y, int width, int height) {
    const int left = ToPixelsX(x);
    const int top = ToPixelsY(y);
    return QRect(left, top, ToPixelsX(x + width) - left, ToPixelsY(y + height) - top);
}

QSize ToPixels(int width, int height) {
    return QSize(ToPixelsX(width), ToPixelsY(height));
}

}  // namespace DialogUnits
