/*
 * Checks, case by case, how a saved window position and size are fitted to the screens there are
 * now. A rectangle lying wholly within one screen's area keeps its place; otherwise it is moved,
 * and cut if need be, to fit the primary area. The table feeds one parameterised test, which
 * compares the whole resulting rectangle.
 */
#include "platform/ScreenPlacement.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

namespace {

// A 1920 x 1080 primary screen with a 40-pixel task bar at the bottom, and a 1280 x 1024
// projector to its right.
const QRect kPrimaryArea(0, 0, 1920, 1040);
const QRect kProjectorArea(1920, 0, 1280, 1024);
const QList<QRect> kTwoScreens = {kPrimaryArea, kProjectorArea};
const QList<QRect> kOneScreen = {kPrimaryArea};

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct PlacementCase {
    const char* name;
    QPoint savedTopLeft;
    QSize savedSize;
    QList<QRect> screens;
    QRect primaryArea;
    QRect expected;
};

// Where a rectangle does not fit, its far edge is pulled back to the edge of the area. Across two
// screens, 1800 + 320 = 2120 passes 1920, so x becomes 1920 - 320 = 1600. Under the task bar, 900
// + 199 = 1099 passes 1040, so y becomes 1040 - 199 = 841. A size larger than the area is cut
// first, which leaves 0 as the only x for a width of 1920. The INT_MAX and INT_MIN rows have sums
// that would overflow an int.
const PlacementCase kPlacementCases[] = {
    {"OnThePrimaryStays", {586, 343}, {320, 199}, kTwoScreens, kPrimaryArea, {586, 343, 320, 199}},
    {"OnTheProjectorStays",
     {2500, 100},
     {320, 199},
     kTwoScreens,
     kPrimaryArea,
     {2500, 100, 320, 199}},
    {"FillingTheAreaExactlyStays",
     {0, 0},
     {1920, 1040},
     kOneScreen,
     kPrimaryArea,
     {0, 0, 1920, 1040}},
    {"AcrossTwoScreensGoesOntoThePrimary",
     {1800, 100},
     {320, 199},
     kTwoScreens,
     kPrimaryArea,
     {1600, 100, 320, 199}},
    {"ProjectorGoneGoesOntoThePrimary",
     {2500, 343},
     {320, 199},
     kOneScreen,
     kPrimaryArea,
     {1600, 343, 320, 199}},
    {"UnderTheTaskBarComesUp",
     {586, 900},
     {320, 199},
     kOneScreen,
     kPrimaryArea,
     {586, 841, 320, 199}},
    {"LeftOfAndAboveTheScreen",
     {-500, -20},
     {320, 199},
     kTwoScreens,
     kPrimaryArea,
     {0, 0, 320, 199}},
    {"PanelAtTheTopPushesDown",
     {586, 0},
     {320, 199},
     {QRect(0, 28, 1920, 1052)},
     QRect(0, 28, 1920, 1052),
     {586, 28, 320, 199}},
    {"PrimaryOnTheRightOfAnotherScreen",
     {-200, 10},
     {320, 199},
     {QRect(0, 0, 1920, 1080), QRect(-1280, 0, 1280, 1024)},
     QRect(0, 0, 1920, 1080),
     {0, 10, 320, 199}},
    {"HugeWidthIsCutToTheArea",
     {586, 343},
     {INT_MAX, 199},
     kTwoScreens,
     kPrimaryArea,
     {0, 343, 1920, 199}},
    {"HugeEverything",
     {INT_MAX, INT_MAX},
     {INT_MAX, INT_MAX},
     kTwoScreens,
     kPrimaryArea,
     {0, 0, 1920, 1040}},
    {"FarNegative", {INT_MIN, INT_MIN}, {320, 199}, kTwoScreens, kPrimaryArea, {0, 0, 320, 199}},
    {"NoAreaKeepsWithinCoordinates",
     {INT_MAX - 10, 5},
     {INT_MAX, 10},
     {},
     QRect(),
     {0, 5, INT_MAX, 10}},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class SavedRectangle : public testing::TestWithParam<PlacementCase> {};

TEST_P(SavedRectangle, IsShownWhollyOnAScreen) {
    const PlacementCase& c = GetParam();
    const QRect placed =
        ScreenPlacement::Place(c.savedTopLeft, c.savedSize, c.screens, c.primaryArea);
    EXPECT_EQ(placed, c.expected) << "placed at " << placed.x() << "," << placed.y() << " "
                                  << placed.width() << "x" << placed.height();
}

INSTANTIATE_TEST_SUITE_P(Table, SavedRectangle, testing::ValuesIn(kPlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
