#include "RosterFixture.h"
#include "support/RecordingMessageSink.h"

#include "app/DialogUnits.h"
#include "report/CreditsView.h"
#include "report/TodayRankingWindow.h"
#include "report/TotalRankingWindow.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <functional>
#include <memory>

namespace {

constexpr QRgb kTeal = qRgb(0, 128, 128);
constexpr QRgb kWhite = qRgb(255, 255, 255);

void SaveForLooking(const QImage& image, const QString& name) {
    QDir().mkpath(TestPaths::Output());
    image.save(QDir(TestPaths::Output()).filePath(name));
}

// A tile whose rows and columns all differ.
QImage StripedTile() {
    QImage tile(48, 48, QImage::Format_RGB32);
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            tile.setPixel(x, y, qRgb(x * 5, y * 5, (x ^ y) * 3));
    return tile;
}

int CountPixels(const QImage& image, const QRect& area, QRgb color) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += (image.pixel(x, y) & RGB_MASK) == (color & RGB_MASK);
    return count;
}

struct Window {
    const char* name;
    std::function<std::unique_ptr<RankingWindow>(RosterStore&, ScoringMode)> make;
    QString caption;
    int creditsHeight;
};

const Window kWindows[] = {
    {"sum",
     [](RosterStore& store, ScoringMode mode) {
         return std::make_unique<TotalRankingWindow>(store, mode);
     },
     "总成绩排名", 311},
    {"today",
     [](RosterStore& store, ScoringMode mode) {
         return std::make_unique<TodayRankingWindow>(store, mode);
     },
     "今日成绩排名", 309},
};

using RankingWindowTest = RosterFixture;

TEST_F(RankingWindowTest, RollsWhiteTextUpwardOverTheTiledBackground) {
    AddClass();
    for (int scoring : {1, 2}) {
        for (const Window& window : kWindows) {
            SCOPED_TRACE(std::string(window.name) + " mode " + std::to_string(scoring));
            std::unique_ptr<RankingWindow> dialog =
                window.make(m_store, static_cast<ScoringMode>(scoring));
            ASSERT_TRUE(dialog->IsReady());
            EXPECT_EQ(dialog->windowTitle(), window.caption);
            EXPECT_EQ(dialog->size(), DialogUnits::ToPixels(179, 325));
            auto* credits = dialog->findChild<CreditsView*>();
            ASSERT_NE(credits, nullptr);
            EXPECT_EQ(credits->geometry(), DialogUnits::ToPixels(7, 7, 165, window.creditsHeight));
            EXPECT_TRUE(credits->IsScrolling());
            EXPECT_EQ(credits->ScrollPeriod(), 40);

            // Twelve seconds at 40 ms: the title and the first students have risen.
            for (int tick = 0; tick < 300; ++tick)
                credits->AdvanceOneTick();
            const QImage before = credits->grab().toImage().convertToFormat(QImage::Format_RGB32);
            credits->AdvanceOneTick();
            const QImage after = credits->grab().toImage().convertToFormat(QImage::Format_RGB32);
            SaveForLooking(dialog->grab().toImage(),
                           QString("ranking_%1_mode%2.png").arg(window.name).arg(scoring));

            const int strip = credits->Roll().StripWidth();
            ASSERT_GT(strip, 0);
            const QRect stripRect((credits->width() - strip) / 2, 0, strip, credits->height());
            const QRect left(0, 0, stripRect.left(), credits->height());
            const QRect right(stripRect.right() + 1, 0, credits->width() - stripRect.right() - 1,
                              credits->height());
            // Beside the strip only the tile shows; in it, white text over the tile, and the
            // fill colour never shows.
            EXPECT_EQ(CountPixels(after, left, kTeal), left.width() * left.height());
            EXPECT_EQ(CountPixels(after, right, kTeal), right.width() * right.height());
            const int white = CountPixels(after, stripRect, kWhite);
            const int teal = CountPixels(after, stripRect, kTeal);
            EXPECT_GT(white, 200);
            EXPECT_EQ(white + teal, stripRect.width() * stripRect.height());

            // One tick moves everything up by one row, apart from the bottom rows.
            const int entering = credits->Roll().RevealedRows();
            for (int y = 0; y + entering + 1 < credits->height(); ++y) {
                for (int x = stripRect.left(); x <= stripRect.right(); ++x)
                    ASSERT_EQ(after.pixel(x, y), before.pixel(x, y + 1)) << x << "," << y;
            }
        }
    }
}

TEST_F(RankingWindowTest, DatabaseErrorShowsTheErrorAndOpensNoWindow) {
    AddTen(1, "张三", std::nullopt, 1);
    RecordingMessageSink messages;
    TotalRankingWindow dialog(m_store, ScoringMode::TenPoint);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].caption, ErrorCaption());
    EXPECT_FALSE(messages.Messages()[0].details.isEmpty());
    EXPECT_FALSE(messages.Messages()[0].text.contains(messages.Messages()[0].details));
    EXPECT_FALSE(messages.Messages()[0].text.isEmpty());
    EXPECT_FALSE(dialog.IsReady());
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    dialog.show();
    EXPECT_FALSE(dialog.isVisible());

    // Today's ranking reads no total and still opens.
    TodayRankingWindow today(m_store, ScoringMode::TenPoint);
    EXPECT_TRUE(today.IsReady());
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST_F(RankingWindowTest, EscapeAndEnterClose) {
    for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        TodayRankingWindow dialog(m_store, ScoringMode::TenPoint);
        dialog.show();
        ASSERT_TRUE(dialog.isVisible());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &press);
        EXPECT_FALSE(dialog.isVisible()) << key;
    }
}

TEST(CreditsViewTest, TimerTicksAtTheSelectedPeriod) {
    // Counts the control's timer events while the event loop runs for a while.
    class TickCounter : public QObject {
    public:
        bool eventFilter(QObject*, QEvent* event) override {
            ticks += event->type() == QEvent::Timer;
            return false;
        }
        int ticks = 0;
    };
    const struct {
        int index;
        int milliseconds;
        int period;
    } cases[] = {{1, 0, 40}, {2, 0, 10}, {0, 25, 25}};
    for (const auto& c : cases) {
        CreditsView credits;
        credits.resize(100, 100);
        credits.LoadLines("a|b", u'|');
        credits.SelectScrollPeriod(c.index, c.milliseconds);
        EXPECT_EQ(credits.ScrollPeriod(), c.period);
        TickCounter counter;
        credits.installEventFilter(&counter);
        ASSERT_TRUE(credits.BeginScroll());
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        const double expected = static_cast<double>(clock.elapsed()) / c.period;
        // A busy machine delays ticks (and drops the late ones), it never adds any.
        EXPECT_GT(counter.ticks, expected * 0.4) << c.period;
        EXPECT_LT(counter.ticks, expected * 1.1 + 2) << c.period;
    }
}

TEST(CreditsViewTest, BeginScrollNeedsLines) {
    CreditsView credits;
    EXPECT_FALSE(credits.BeginScroll());
    EXPECT_FALSE(credits.IsScrolling());
}

TEST(CreditsViewTest, StillPaintLaysLinesFromTheTop) {
    CreditsView credits;
    credits.resize(200, 120);
    ASSERT_TRUE(credits.SetBackgroundBitmap(142));
    EXPECT_FALSE(credits.SetBackgroundBitmap(999));
    ASSERT_TRUE(credits.SetBackgroundBitmap("142"));
    credits.SetSilverKey(true);
    credits.LoadLines("Title\t||张三 : 5分 ||李四 : 3分 ", u'|');
    const QImage image = credits.grab().toImage().convertToFormat(QImage::Format_RGB32);
    SaveForLooking(image, "credits_still.png");

    // Red heading at the top, white names below it, tile everywhere else.
    const QRgb red = qRgb(255, 0, 0);
    EXPECT_GT(CountPixels(image, QRect(0, 0, 200, 21), red), 20);
    EXPECT_EQ(CountPixels(image, QRect(0, 21, 200, 99), red), 0);
    EXPECT_GT(CountPixels(image, QRect(0, 42, 200, 60), kWhite), 50);
    const int white = CountPixels(image, image.rect(), kWhite);
    const int reds = CountPixels(image, image.rect(), red);
    EXPECT_EQ(CountPixels(image, image.rect(), kTeal) + white + reds, 200 * 120);
}

TEST(CreditsViewTest, WithoutBackgroundTheFillColourShows) {
    CreditsView credits;
    credits.resize(120, 60);
    credits.SetColorSlot(0, QColor(0, 0, 255));
    credits.SetColorSlot(4, QColor(255, 255, 0));
    credits.LoadLines("x", u'|');
    ASSERT_TRUE(credits.BeginScroll());
    for (int tick = 0; tick < 25; ++tick)
        credits.AdvanceOneTick();
    const QImage image = credits.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int blue = CountPixels(image, image.rect(), qRgb(0, 0, 255));
    const int yellow = CountPixels(image, image.rect(), qRgb(255, 255, 0));
    EXPECT_GT(yellow, 5);
    EXPECT_EQ(blue + yellow, 120 * 60);
    // The letter rose out of the bottom: its rows are the last ten or so.
    EXPECT_EQ(CountPixels(image, QRect(0, 0, 120, 45), qRgb(255, 255, 0)), 0);
}

// Every frame of a rolling control with a background must be its text layer composed afresh
// over the tile: the text where the layer is not the key colour, the tile everywhere else. The
// text layer is what a twin control without a background shows, driven alike. Two tiles: the
// shipped one, whose rows are all the same (its screen image scrolls with the text), and one
// whose rows differ (every row of text is composed again each tick).
TEST(CreditsViewTest, EveryRollingFrameIsTheTextComposedAfreshOverTheTile) {
    const QImage striped = StripedTile();
    QImage shipped(QStringLiteral(":/bitmaps/142.png"));
    ASSERT_FALSE(shipped.isNull());
    const QString lines =
        QStringLiteral("排名\t||张三 : 5分 ||李四 : 13分 |小标题\n||142^|王五五五五 : 1分 |尾\r||");
    constexpr QRgb kSilver = qRgb(192, 192, 192);
    for (const QImage& tile : {shipped.convertToFormat(QImage::Format_RGB32), striped}) {
        for (const bool silverKey : {true, false}) {
            SCOPED_TRACE(std::string(tile == striped ? "striped" : "shipped") +
                         (silverKey ? ", silver key" : ", black key"));
            CreditsView credits;
            CreditsView textLayer;
            for (CreditsView* view : {&credits, &textLayer}) {
                view->resize(200, 120);
                view->LoadLines(lines, u'|');
                view->SetSilverKey(silverKey);
                view->SetColorSlot(3, QColor(0, 0, 255));
                ASSERT_TRUE(view->BeginScroll());
            }
            credits.SetBackground(tile);
            // Without a background the fill colour is slot 0's; with one and the silver key,
            // silver. The twin fills as the control does.
            const QRgb key = silverKey ? kSilver : qRgb(0, 0, 0);
            textLayer.SetColorSlot(0, QColor(key));
            // Past the end of the lines and into the second pass.
            for (int tick = 0; tick < 420; ++tick) {
                credits.AdvanceOneTick();
                textLayer.AdvanceOneTick();
                const QImage shown = credits.grab().toImage().convertToFormat(QImage::Format_RGB32);
                const QImage text =
                    textLayer.grab().toImage().convertToFormat(QImage::Format_RGB32);
                const int strip = credits.Roll().StripWidth();
                const QRect stripRect((credits.width() - strip) / 2, 0, strip, credits.height());
                QImage expected(shown.size(), QImage::Format_RGB32);
                for (int y = 0; y < expected.height(); ++y) {
                    for (int x = 0; x < expected.width(); ++x) {
                        const QRgb under = tile.pixel(x % tile.width(), y % tile.height());
                        const QRgb above = text.pixel(x, y);
                        const bool keyed = (above & RGB_MASK) == (key & RGB_MASK);
                        expected.setPixel(x, y, stripRect.contains(x, y) && !keyed ? above : under);
                    }
                }
                ASSERT_EQ(shown, expected) << "tick " << tick;
            }
            const QImage last = credits.grab().toImage();
            EXPECT_GT(CountPixels(last, last.rect(), kWhite), 50) << "no text in the last frame";
        }
    }
}

// When the first line has risen to the top again, a rolling control must show what a full
// repaint of the same lines from the top shows, pixel for pixel: every line on screen then was put
// there tick by tick, row by row.
TEST(CreditsViewTest, RollingFrameEqualsTheFullRepaintWhereTheyMeet) {
    const QString lines =
        QStringLiteral("排名\t||张三 : 5分 ||李四 : 13分 |小标题\n||王五五五五 : 1分 |尾\r||");
    for (const bool shippedTile : {true, false}) {
        for (const bool silverKey : {true, false}) {
            SCOPED_TRACE(std::string(shippedTile ? "shipped tile" : "striped tile") +
                         (silverKey ? ", silver key" : ", black key"));
            CreditsView still;
            CreditsView rolling;
            for (CreditsView* view : {&still, &rolling}) {
                view->resize(200, 120);
                if (shippedTile)
                    ASSERT_TRUE(view->SetBackgroundBitmap(142));
                else
                    view->SetBackground(StripedTile());
                view->SetSilverKey(silverKey);
                view->LoadLines(lines, u'|');
            }
            const QImage fullRepaint = still.grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_TRUE(rolling.BeginScroll());
            int meetings = 0;
            int meetAt = -1;
            for (int tick = 0; tick < 600; ++tick) {
                rolling.AdvanceOneTick();
                const CreditRoll& roll = rolling.Roll();
                // The first line starts to enter again; it reaches the top height - 1 ticks on.
                if (!roll.FirstPass() && roll.CurrentLine() == roll.Lines().first() &&
                    roll.RevealedRows() == 1)
                    meetAt = tick + rolling.height() - 1;
                if (tick == meetAt) {
                    ++meetings;
                    ASSERT_EQ(rolling.grab().toImage().convertToFormat(QImage::Format_RGB32),
                              fullRepaint)
                        << "tick " << tick;
                }
            }
            EXPECT_EQ(meetings, 2);
        }
    }
}

TEST(CreditsViewTest, PictureLineRisesIntoView) {
    CreditsView credits;
    credits.resize(100, 80);
    credits.LoadLines("142^|", u'|');
    ASSERT_TRUE(credits.BeginScroll());
    // The 48-row tile enters on tick 15, is whole on tick 62 and then rises 5 more rows.
    for (int tick = 0; tick < 67; ++tick)
        credits.AdvanceOneTick();
    const QImage image = credits.grab().toImage().convertToFormat(QImage::Format_RGB32);
    SaveForLooking(image, "credits_picture.png");
    EXPECT_EQ(CountPixels(image, QRect(26, 27, 48, 48), kTeal), 48 * 48);
    EXPECT_EQ(CountPixels(image, image.rect(), kTeal), 48 * 48);
}

}  // namespace
