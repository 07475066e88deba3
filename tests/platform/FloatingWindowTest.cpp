/*
 * Checks a small shaped window: how a key colour turns an image into a region, where the window
 * goes on a screen, and how it answers mouse and keys. The region tests draw tiny images from text
 * and compare ScanRegion with a plain check of each pixel, then do the same with the program's own
 * mask. The fixture sends made-up events straight to one window and reads back its position and
 * signals; like the key test, it calls OnInitDialog before sending anything.
 */
#include "app/FloatingWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <string>

namespace {

// Both constants carry full alpha because pixel() on an RGB32 image reports alpha 0xFF; without it
// no comparison with a pixel would match.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// An image from rows of '#' (white) and '.' (black).
QImage ImageOf(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be a first row, and the others need at least as
    // many characters.
    QImage image(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()),
                 QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, rows[y][x] == '#' ? kWhite : kBlack);
    }
    return image;
}

// The region must hold exactly the pixels that differ from the key, and nothing outside.
void ExpectRegionIsNonKeyPixels(const QImage& image, QRgb key, const QRegion& region) {
    // The scan goes one pixel beyond each side, so a region that spills over the edge fails: a 4x3
    // image is checked from -1,-1 to 4,3.
    for (int y = -1; y <= image.height(); ++y) {
        for (int x = -1; x <= image.width(); ++x) {
            const bool inImage = image.rect().contains(x, y);
            const bool expected = inImage && image.pixel(x, y) != key;
            EXPECT_EQ(region.contains(QPoint(x, y)), expected) << "pixel " << x << "," << y;
        }
    }
}

TEST(FloatingWindowRegion, RowScanKeepsExactlyTheNonKeyPixels) {
    const std::vector<std::vector<std::string>> cases = {
        {"....", "....", "...."},  // all key: empty region
        {"####", "####"},          // no key: the whole rectangle
        {"#..#", ".##.", "#.#."},  // runs at both edges and in the middle
        {"..##", "##..", "#..."},  // rows ending in key and in non-key pixels
        {"#"},                     // a single pixel
    };
    for (const auto& rows : cases) {
        const QImage image = ImageOf(rows);
        ExpectRegionIsNonKeyPixels(image, kBlack, FloatingWindow::ScanRegion(image, kBlack));
    }
    EXPECT_TRUE(FloatingWindow::ScanRegion(ImageOf({"...."}), kBlack).isEmpty());
}

TEST(FloatingWindowRegion, KeyColourIsAParameter) {
    const QImage image = ImageOf({"#..#", ".##."});
    // With white as the key the black pixels remain: 1,0 and 2,0 in the first row, 0,1 and 3,1 in
    // the second. A key fixed to black would give the opposite set.
    ExpectRegionIsNonKeyPixels(image, kWhite, FloatingWindow::ScanRegion(image, kWhite));
}

TEST(FloatingWindowRegion, MaskBitmapGivesAShapeThatIsNoSquare) {
    const QImage mask(QStringLiteral(":/app/mask148.png"));
    ASSERT_EQ(mask.size(), QSize(64, 64));
    const QRegion region = FloatingWindow::ScanRegion(mask, FloatingWindow::kTransparentColour);
    ExpectRegionIsNonKeyPixels(mask.convertToFormat(QImage::Format_RGB32),
                               FloatingWindow::kTransparentColour, region);
    EXPECT_GT(region.rectCount(), 1);
    EXPECT_NE(region, QRegion(region.boundingRect()));
}

TEST(FloatingWindowRegion, FaceIsBlackExactlyWhereTheMaskIs) {
    const QImage mask =
        QImage(QStringLiteral(":/app/mask148.png")).convertToFormat(QImage::Format_RGB32);
    const QImage face =
        QImage(QStringLiteral(":/app/face146.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(face.size(), mask.size());
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            // Two yes/no answers are compared, so a face pixel that is black where the mask is
            // white fails just like a coloured one where the mask is black.
            EXPECT_EQ(face.pixel(x, y) == kBlack, mask.pixel(x, y) == kBlack) << x << "," << y;
            EXPECT_TRUE(mask.pixel(x, y) == kBlack || mask.pixel(x, y) == kWhite);
        }
    }
}

// The expected points fit x = screen left + width - window width - 6 and y = half the screen
// height - four window heights. For the first case that is 1920 - 64 - 6 = 1850 and 540 - 256 =
// 284; a height of 1081 also halves to 540. The last case has a screen that starts at x 1920 and a
// lower window: 3200 - 64 - 6 = 3130 and 512 - 128 = 384.
TEST(FloatingWindowPlacement, RightEdgeAndAboveTheMiddle) {
    const struct {
        QRect screen;
        QSize window;
        QPoint expected;
    } cases[] = {
        {QRect(0, 0, 1920, 1080), QSize(64, 64), QPoint(1850, 284)},
        {QRect(0, 0, 1366, 768), QSize(64, 64), QPoint(1296, 128)},
        {QRect(0, 0, 1920, 1081), QSize(64, 64), QPoint(1850, 284)},  // integer division
        {QRect(1920, 0, 1280, 1024), QSize(64, 32), QPoint(3130, 384)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatingWindow::Placement(c.screen, c.window), c.expected);
}

class FloatingWindowWindow : public testing::Test {
protected:
    void SetUp() override {
        m_window.OnInitDialog();
        QObject::connect(&m_window, &FloatingWindow::RollCallRequested, [this] { ++m_rollCalls; });
        QObject::connect(&m_window, &FloatingWindow::MenuRequested,
                         [this](const QPoint& at) { m_menus.push_back(at); });
    }
    void Mouse(QEvent::Type type, Qt::MouseButton button, QPoint at) {
        // As in real Qt events, the held buttons are those after the event, so a release reports
        // none.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        QMouseEvent event(type, at, m_window.mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&m_window, &event);
    }

    FloatingWindow m_window;
    int m_rollCalls = 0;
    std::vector<QPoint> m_menus;
};

TEST_F(FloatingWindowWindow, ShapedToolWindowOfTheMaskSize) {
    EXPECT_EQ(m_window.size(), QSize(64, 64));
    EXPECT_FALSE(m_window.mask().isEmpty());
    EXPECT_NE(m_window.mask(), QRegion(0, 0, 64, 64));
    const Qt::WindowFlags flags = m_window.windowFlags();
    // Qt::Tool shares bits with other window types, so the whole type field is compared instead of
    // testing one flag.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
}

TEST_F(FloatingWindowWindow, PixelsOutsideTheShapeAreFullyTransparentInsideOpaque) {
    EXPECT_TRUE(m_window.testAttribute(Qt::WA_TranslucentBackground));
    const QImage drawn = m_window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(drawn.size(), QSize(64, 64));
    const QRegion shape = m_window.mask();
    int outside = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const int alpha = qAlpha(drawn.pixel(x, y));
            if (shape.contains(QPoint(x, y))) {
                EXPECT_EQ(alpha, 255) << "pixel " << x << "," << y;
            } else {
                EXPECT_EQ(alpha, 0) << "pixel " << x << "," << y;
                ++outside;
            }
        }
    }
    // Without a single pixel outside the shape, the alpha 0 check above would never have run.
    EXPECT_GT(outside, 0);
}

TEST_F(FloatingWindowWindow, DoubleClickAsksForARollCallRightButtonForTheMenu) {
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, {30, 40});
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {30, 40});
    EXPECT_EQ(m_rollCalls, 0);
    Mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, {30, 40});
    EXPECT_EQ(m_rollCalls, 1);
    EXPECT_TRUE(m_menus.empty());

    Mouse(QEvent::MouseButtonPress, Qt::RightButton, {20, 30});
    // The menu is asked for on the press, with no release sent, and the position arrives in global
    // coordinates.
    ASSERT_EQ(m_menus.size(), 1u);
    EXPECT_EQ(m_menus[0], m_window.mapToGlobal(QPoint(20, 30)));
    EXPECT_EQ(m_rollCalls, 1);
}

TEST_F(FloatingWindowWindow, LeftDragMovesTheWindow) {
    // The offscreen platform has no window manager to move it, so the window follows by itself.
    const QPoint before = m_window.pos();
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, {10, 10});
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 25), m_window.mapToGlobal(QPointF(40, 25)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_window, &move);
    // Its global point is worked out after the first move, so it already includes any shift the
    // window made.
    QMouseEvent further(QEvent::MouseMove, QPointF(60, 45), m_window.mapToGlobal(QPointF(60, 45)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_window, &further);
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {10, 10});
    EXPECT_NE(m_window.pos(), before);
    EXPECT_EQ(m_rollCalls, 0);
}

TEST_F(FloatingWindowWindow, DragOfASingleMotionMovesTheWindow) {
    // A busy program receives the pointer's motions of a whole drag as one.
    const QPoint before = m_window.pos();
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, {10, 10});
    QMouseEvent move(QEvent::MouseMove, QPointF(-290, 160),
                     m_window.mapToGlobal(QPointF(-290, 160)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&m_window, &move);
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {-290, 160});
    // The pointer goes from 10,10 to -290,160, a step of -300,150, and the window must follow by
    // all of it, with nothing lost to a drag threshold. The release is mapped from the moved
    // window, so it lies at a new global point, yet must not shift the window again.
    EXPECT_EQ(m_window.pos(), before + QPoint(-300, 150));
}

TEST(FloatingWindowKeys, EscapeAndEnterCloseTheWindow) {
    const struct {
        int key;
        int result;
    } cases[] = {{Qt::Key_Escape, QDialog::Rejected},
                 {Qt::Key_Return, QDialog::Accepted},
                 {Qt::Key_Enter, QDialog::Accepted}};
    for (const auto& c : cases) {
        FloatingWindow window;
        window.OnInitDialog();
        window.show();
        // A fresh dialog's result is 0, which equals Rejected, so the Escape case would pass
        // without the key setting anything. -1 is neither Rejected nor Accepted.
        window.setResult(-1);
        QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
        EXPECT_FALSE(window.isVisible()) << c.key;
        EXPECT_EQ(window.result(), c.result) << c.key;
    }
}

}  // namespace
