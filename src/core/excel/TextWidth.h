#pragma once

#include <QStringView>

// How wide a text shows, in characters of a Latin digit: a wide (CJK, full-width) character counts
// as two, and the widest line counts.
double TextWidthInCharacters(QStringView text);
