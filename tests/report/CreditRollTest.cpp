/*
 * Drives CreditRoll tick by tick with a fake measurer and checks which line enters when, which
 * areas a tick scrolls, refills and draws, and how the text strip gets its width. LoadLines comes
 * first; each Tick then takes the client size and the measurer and returns that tick's drawing
 * work, while the roll keeps the current line, step counter and revealed rows between calls.
 * Entries condenses a run of ticks into a list of entry ticks that tests compare whole. The still
 * layout test uses LayOutFromTop instead, which places the lines at once without ticking.
 */
#include "report/CreditRoll.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

// Every character is 10 pixels wide; a line is as high as its kind's font.
class FakeMeasure : public CreditMeasure {
public:
    int TextWidth(const QString& text, CreditLineKind) override {
        // Widths depend on the character count alone, so the expected rectangles hold whatever
        // fonts are installed: "abcd" is 40 wide.
        return 10 * static_cast<int>(text.size());
    }
    int TextHeight(const QString&, CreditLineKind kind) override {
        // Heights come from the roll's own table, so the literals 21, 19, 17 and 15 in the tests
        // pin that table's values too.
        return CreditRoll::kFontHeights[static_cast<size_t>(CreditRoll::FontIndex(kind))];
    }
    std::optional<QSize> LoadPicture(const QString& name) override {
        // Logged before the lookup, so failed loads count as well; the picture test compares this
        // list to show that five ticks of one picture load it once.
        loaded << name;
        if (!pictures.contains(name))
            return std::nullopt;
        return pictures.value(name);
    }

    QMap<QString, QSize> pictures;
    QStringList loaded;
};

struct Entry {
    int tick;
    QString line;
    bool operator==(const Entry&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Entry;
// failed comparisons then print readable entries.
void PrintTo(const Entry& entry, std::ostream* os) {
    *os << "{" << entry.tick << ", \"" << entry.line.toStdString() << "\"}";
}

// A line entered on the last tick: its first row is uncovered and the counter starts over.
bool Entered(const CreditRoll& roll) {
    return roll.StepCounter() == 1 && roll.RevealedRows() == 1;
}

// Runs ticks 1..count and lists the ticks on which a line started to enter.
std::vector<Entry> Entries(CreditRoll& roll, int count, QSize client = {200, 100}) {
    // Tick numbers restart at 1 on each call, but the roll carries on from where it stood. A
    // second call sees its first entry on tick 15 only if LoadLines rewound the roll in between.
    FakeMeasure measure;
    std::vector<Entry> entries;
    for (int tick = 1; tick <= count; ++tick) {
        roll.Tick(client, measure);
        if (Entered(roll))
            entries.push_back({tick, roll.CurrentLine()});
    }
    return entries;
}

// A text with n separators gives n + 1 lines, empty ones included: "a||" gives "a" and two empty
// lines, and the empty text gives one empty line. The last case has six separators and gives seven
// lines, with the name cut in two at its own '|'.
TEST(CreditRollTest, SplitsAtEverySeparator) {
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {"no separator", {"no separator"}},
        {"", {""}},
        {"a||", {"a", "", ""}},
        {"====今日成绩排名====|||张|三 : 5分 ||",
         {"====今日成绩排名====", "", "", "张", "三 : 5分 ", "", ""}},
    };
    for (const auto& c : cases) {
        CreditRoll roll;
        roll.LoadLines(c.text, u'|');
        EXPECT_EQ(roll.Lines(), c.lines) << c.text.toStdString();
    }
}

TEST(CreditRollTest, LinesEnterOneLineHeightApartAndLoop) {
    CreditRoll roll;
    roll.LoadLines("A|B", u'|');
    // The counter starts at 1 and runs to the plain height 15, so the first line needs 15 ticks.
    const std::vector<Entry> expected = {{15, "A"}, {30, "B"}, {45, "A"}, {60, "B"}};
    EXPECT_EQ(Entries(roll, 60), expected);
    // The return to "A" on tick 45 ended the first pass.
    EXPECT_FALSE(roll.FirstPass());
}

// A line enters one height of its predecessor later: 15 + 21 = 36, 36 + 21 = 57, 57 + 15 = 72, 72
// + 21 = 93. The first wait is the plain 15 even though a heading follows, because no line has
// been measured yet.
TEST(CreditRollTest, EmptyLineRepeatsThePreviousHeight) {
    CreditRoll roll;
    roll.LoadLines("Title\t||B", u'|');
    // The heading takes 21 rows, the empty line after it 21 as well, the plain line 15.
    const std::vector<Entry> expected = {
        {15, "Title\t"}, {36, ""}, {57, "B"}, {72, "Title\t"}, {93, ""}};
    EXPECT_EQ(Entries(roll, 93), expected);
}

TEST(CreditRollTest, LineKindsChooseFontColourAndDrawnText) {
    const struct {
        QString line;
        CreditLineKind kind;
        QString drawn;
        int height;
        int colorSlot;
    } cases[] = {
        {"big\t", CreditLineKind::Heading1, "big", 21, 1},
        {"mid\n", CreditLineKind::Heading2, "mid", 19, 2},
        {"small\r", CreditLineKind::Heading3, "small", 17, 3},
        {"plain", CreditLineKind::Plain, "plain", 15, 4},
        {"not a picture^", CreditLineKind::Plain, "not a picture^", 15, 4},
    };
    // FakeMeasure knows no pictures here, so the line ending in '^' fails to load and falls back
    // to plain text with its '^' kept, whereas the heading marks are cut off.
    for (const auto& c : cases) {
        CreditRoll roll;
        roll.LoadLines(c.line, u'|');
        FakeMeasure measure;
        CreditTick tick;
        // The first line enters on tick 15 whatever its kind, so the last result kept is the one
        // in which the line appears.
        for (int i = 0; i < 15; ++i)
            tick = roll.Tick({300, 100}, measure);
        EXPECT_EQ(tick.kind, c.kind) << c.line.toStdString();
        EXPECT_EQ(tick.text, c.drawn) << c.line.toStdString();
        EXPECT_EQ(roll.LineHeight(), c.height) << c.line.toStdString();
        EXPECT_EQ(CreditRoll::ColorSlot(tick.kind), c.colorSlot) << c.line.toStdString();
    }
}

TEST(CreditRollTest, LineRisesOutOfTheBottomOfTheStrip) {
    CreditRoll roll;
    roll.LoadLines("abcd", u'|');
    FakeMeasure measure;
    const QSize client(100, 80);
    CreditTick tick;
    for (int i = 0; i < 14; ++i) {
        tick = roll.Tick(client, measure);
        // Until a line has been measured the strip has no width: nothing scrolls, only the
        // bottom row of the whole control is refilled.
        EXPECT_TRUE(tick.scrollRect.isEmpty());
        EXPECT_EQ(tick.fillRect, QRect(0, 79, 100, 1));
        EXPECT_TRUE(tick.text.isEmpty());
    }
    tick = roll.Tick(client, measure);
    EXPECT_TRUE(tick.measuring);
    // Four characters make the strip 40 wide, centred at (100 - 40) / 2 = 30. Only the bottom row,
    // 79, shows text on the entry tick.
    EXPECT_EQ(tick.strip, QRect(30, 0, 40, 80));
    EXPECT_EQ(tick.textRect, QRect(30, 79, 40, 1));
    for (int i = 0; i < 4; ++i)
        tick = roll.Tick(client, measure);
    EXPECT_EQ(tick.scrollRect, QRect(30, 0, 40, 80));
    EXPECT_EQ(tick.fillRect, QRect(30, 79, 40, 1));
    // Four ticks after the entry, five rows are uncovered, so the text starts at 80 - 5 = 75. The
    // whole strip scrolls but only its bottom row needs refilling.
    EXPECT_EQ(tick.textRect, QRect(30, 75, 40, 5));
    EXPECT_EQ(tick.text, "abcd");
}

TEST(CreditRollTest, StripWidensOnlyInTheFirstPassAndNeverPastTheClient) {
    CreditRoll roll;
    roll.LoadLines("aa|aaaa|aaaaaaaaaa|a", u'|');
    FakeMeasure measure;
    const QSize client(60, 100);
    std::vector<int> widthAtEntry;
    std::vector<bool> measured;
    // Four plain lines of 15 ticks each, run twice, give eight entries: one measuring pass and one
    // that must leave the width alone.
    for (int tick = 1; tick <= 15 * 8; ++tick) {
        const CreditTick result = roll.Tick(client, measure);
        if (Entered(roll)) {
            widthAtEntry.push_back(roll.StripWidth());
            measured.push_back(result.measuring);
            EXPECT_EQ(result.strip.left(), (60 - roll.StripWidth()) / 2);
            EXPECT_EQ(result.strip.width(), roll.StripWidth());
        }
    }
    // The lines need 20, 40, 100 and 10 pixels. The third is cut to the client's 60, and the
    // narrow fourth does not shrink the strip.
    EXPECT_EQ(widthAtEntry, (std::vector<int>{20, 40, 60, 60, 60, 60, 60, 60}));
    EXPECT_EQ(measured, (std::vector<bool>{true, true, true, true, false, false, false, false}));

    // New lines after the first pass are never measured, even when wider.
    roll.LoadLines("b|bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", u'|');
    // The second line would need 300 pixels and fit into 400, so a strip still at 60 shows that
    // LoadLines does not start a new measuring pass.
    for (int tick = 1; tick <= 60; ++tick)
        EXPECT_FALSE(roll.Tick({400, 100}, measure).measuring);
    EXPECT_EQ(roll.StripWidth(), 60);
}

TEST(CreditRollTest, EmptyTextNeverGivesTheStripAWidth) {
    CreditRoll roll;
    roll.LoadLines("", u'|');
    FakeMeasure measure;
    // An empty line adds no width, so the roll stays as it is before a first entry: nothing
    // scrolls and the bottom row, 49, is refilled across the whole control.
    for (int tick = 1; tick <= 100; ++tick) {
        const CreditTick result = roll.Tick({100, 50}, measure);
        EXPECT_TRUE(result.scrollRect.isEmpty());
        EXPECT_EQ(result.fillRect, QRect(0, 49, 100, 1));
    }
    EXPECT_EQ(roll.StripWidth(), 0);
}

TEST(CreditRollTest, LoadLinesRewindsButKeepsTheStrip) {
    CreditRoll roll;
    roll.LoadLines("first|second", u'|');
    EXPECT_EQ(Entries(roll, 20).size(), 1u);
    roll.LoadLines("ab|x", u'|');
    const std::vector<Entry> expected = {{15, "ab"}, {30, "x"}};
    EXPECT_EQ(Entries(roll, 30), expected);
    // "first" was 5 characters wide and set the strip to 50; "ab" needs only 20 and must not
    // narrow it.
    EXPECT_EQ(roll.StripWidth(), 50);
}

TEST(CreditRollTest, PictureRisesRowByRowThenTheNextLineFollows) {
    CreditRoll roll;
    roll.LoadLines("logo^|B", u'|');
    FakeMeasure measure;
    measure.pictures.insert("logo", QSize(30, 5));
    const QSize client(100, 50);
    // Stops after tick 14, so that the loop below starts on the entry tick.
    for (int tick = 1; tick < 15; ++tick)
        roll.Tick(client, measure);
    for (int row = 1; row <= 5; ++row) {
        const CreditTick tick = roll.Tick(client, measure);
        ASSERT_TRUE(tick.picture) << row;
        // Centred at (100 - 30) / 2 = 35, with one more row above the bottom edge on each tick.
        EXPECT_EQ(tick.pictureRect, QRect(35, 50 - row, 30, row));
        EXPECT_EQ(tick.pictureFinished, row == 5);
        EXPECT_EQ(tick.measuring, row == 1);
        EXPECT_EQ(roll.StripWidth(), 30);
    }
    EXPECT_EQ(measure.loaded, QStringList{"logo"});
    EXPECT_EQ(roll.LineHeight(), 15);
    // Tick 19 finished the picture; 14 blank rows later the next line enters.
    int tick = 19;
    while (!Entered(roll)) {
        ++tick;
        const CreditTick result = roll.Tick(client, measure);
        EXPECT_FALSE(result.picture);
    }
    // The plain height counts from the finishing tick: 19 + 15 = 34.
    EXPECT_EQ(tick, 34);
    EXPECT_EQ(roll.CurrentLine(), "B");
}

TEST(CreditRollTest, StillLayoutStacksLinesFromTheTop) {
    CreditRoll roll;
    roll.LoadLines("T\t||a|b", u'|');
    FakeMeasure measure;
    // The heading is 21 high, the empty line as high as a "W" of the heading's font.
    std::vector<CreditPlacement> placements = roll.LayOutFromTop({100, 60}, measure);
    // The empty line takes up rows 21 to 41 but yields no placement, hence three results for four
    // lines, with "a" starting at 42.
    ASSERT_EQ(placements.size(), 3u);
    EXPECT_EQ(placements[0].text, "T");
    EXPECT_EQ(placements[0].rect, QRect(0, 0, 100, 21));
    EXPECT_EQ(placements[1].text, "a");
    EXPECT_EQ(placements[1].rect, QRect(0, 42, 100, 15));
    // Starts at 57, inside the 60 rows, so it is kept although it runs on to 72.
    EXPECT_EQ(placements[2].rect, QRect(0, 57, 100, 15));

    // A line that would start below the client area is left out.
    placements = roll.LayOutFromTop({100, 57}, measure);
    // With a height of 57 the last line would start exactly at the bottom edge, which already
    // counts as outside.
    EXPECT_EQ(placements.size(), 2u);
}

}  // namespace
