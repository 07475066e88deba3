/*
 * Bounds the stored settings at the point of use, leaving the fields unchanged.
 */
#include "config/Settings.h"

#include <algorithm>
#include <climits>

namespace {
constexpr QSize kDefaultPanelSize(320, 199);
}

int Settings::DrawCount() const {
    return std::clamp(drawCount, 1, kMaxDrawCount);
}

int Settings::SwitchDelayMs() const {
    // Capped before multiplying, so the milliseconds still fit an int.
    return std::clamp(switchDelaySeconds, 1, INT_MAX / 1000) * 1000;
}

QSize Settings::PanelSize() const {
    if (panelSize.width() <= 0 || panelSize.height() <= 0)
        return kDefaultPanelSize;
    return panelSize;
}
