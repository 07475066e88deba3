// The cost of one tick of a rolling 60-student ranking (scroll, fill, draw the entering line,
// compose the strip, paint the strip on the control) against one full repaint of the same
// control (lay every visible line from the top, compose the whole control, paint all of it).
// Measured over the rankings' own background, whose rows are all alike, and again over a tile
// whose rows differ, which has every row of text composed again each tick.

#include "BenchSupport.h"
#include "app/DialogUnits.h"
#include "report/CreditsView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int kStudents = 60;

QString RankingText() {
    QString text = QStringLiteral("====总成绩排名====|||");
    for (int i = 0; i < kStudents; ++i) {
        text += QStringLiteral("学生%1号 : %2 A , %3 B , %4 C , %5 D ||")
                    .arg(QString::number(i + 1), QString::number(9 - i % 10),
                         QString::number(i % 7), QString::number(i % 3), QString::number(i % 2));
    }
    return text;
}

// A tile whose rows all differ.
QImage StripedTile() {
    QImage tile(48, 48, QImage::Format_RGB32);
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            tile.setPixel(x, y, qRgb(x * 5, y * 5, (x ^ y) * 3));
    return tile;
}

void SetUp(CreditsView& credits, const QImage& tile) {
    credits.setGeometry(DialogUnits::ToPixels(7, 7, 165, 311));
    if (tile.isNull())
        credits.SetBackgroundBitmap(142);
    else
        credits.SetBackground(tile);
    credits.LoadLines(RankingText(), u'|');
    credits.SetColorSlot(0, QColor(0, 0, 0));
    credits.SetSilverKey(true);
}

// Mean cost of one run of work over runs runs, in microseconds.
template <typename Work>
double MeanMicroseconds(int runs, Work work) {
    QElapsedTimer clock;
    clock.start();
    for (int run = 0; run < runs; ++run)
        work();
    return static_cast<double>(clock.nsecsElapsed()) / 1000.0 / runs;
}

// Prints the figure of one background: tile, or the rankings' own when null.
void Measure(const char* background, const QImage& tile) {
    // The rolling control; its timer never fires here, the ticks are driven one by one.
    CreditsView rolling;
    SetUp(rolling, tile);
    rolling.BeginScroll();
    // After the first pass the strip has its final width.
    const int linesInText = static_cast<int>(rolling.Roll().Lines().size());
    for (int tick = 0; tick < linesInText * 15 + 15; ++tick)
        rolling.AdvanceOneTick();
    QImage screen(rolling.size(), QImage::Format_RGB32);
    const int stripWidth = rolling.Roll().StripWidth();
    const QRect strip((rolling.width() - stripWidth) / 2, 0, stripWidth, rolling.height());

    // The same control at rest, redrawn from the top each time.
    CreditsView still;
    SetUp(still, tile);

    // Batches of both alternate, so that a change in the machine's load hits both alike.
    std::vector<double> ticks;
    std::vector<double> repaints;
    for (int batch = 0; batch < 21; ++batch) {
        ticks.push_back(MeanMicroseconds(200, [&] {
            rolling.AdvanceOneTick();
            rolling.render(&screen, strip.topLeft(), QRegion(strip));
        }));
        repaints.push_back(MeanMicroseconds(20, [&] {
            still.LayOutFromTop();
            still.render(&screen);
        }));
    }
    const double tick = Bench::Median(ticks);
    const double full = Bench::Median(repaints);

    std::printf("%s: credits %dx%d, strip %d px, %d lines\n", background, rolling.width(),
                rolling.height(), stripWidth, linesInText);
    std::printf("  one tick (60 students):    %8.1f us\n", tick);
    std::printf("  one full repaint (ref.):   %8.1f us\n", full);
    std::printf("  ratio tick / full repaint: %8.3f\n", tick / full);
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir runtimeDir;
    Bench::UseOffscreenPlatform(runtimeDir.path());
    QApplication app(argc, argv);
    Measure("the rankings' background (every row alike)", QImage());
    Measure("a tile whose rows differ", StripedTile());
    return 0;
}
