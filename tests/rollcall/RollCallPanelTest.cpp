/*
 * Checks the roll call from the draw to the score board: which names roll, which verse appears,
 * when the draw is recorded, where the panel stands and how each failure ends. Some tests call a
 * RollCallPanel's steps directly, which needs no event loop. Others run the controller's Start,
 * with ModalWatcher callbacks acting on the panel and then on the board. A replaced clock and
 * random source make the drawn student predictable. The on-screen flag ties these tests together:
 * it is set while the panel or board is up and must be clear once Start returns, or the next roll
 * call would be turned away.
 */
#include "RollCallFixture.h"

#include "config/ProfileFile.h"
#include "draw/RollCallRandom.h"
#include "rollcall/RollCallPanel.h"
#include "rollcall/TenPointBoard.h"
#include "roster/RosterSchema.h"
#include "roster/RosterStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>

#include <climits>
#include <string>

namespace {

// Besides being the expected text when no line fits, this serves as a signal: the verse differing
// from it means that the names have stopped rolling.
const QString kDefaultVerse = QStringLiteral("使君胸怀凌云志，跬步也作登天梯。");
// With the clock held at one second, the seed handed to the generator is known too.
constexpr qint64 kSomeSecond = 1700000000;

// Draws f: the generator's value f - 1 taken modulo the roster size gives f.
RollCallRandom::ScopedSource Choose(int f) {
    // f counts from 1 and has to lie within the roster. With 5 students and f = 3 the generator
    // gives 2, 2 % 5 is 2, and student 3 is drawn. Callers keep the returned object in a variable
    // for the whole draw.
    return RollCallRandom::ScopedSource([] { return kSomeSecond; }, [f](quint32) { return f - 1; });
}

QStringList StudentNames(int first, int last) {
    QStringList names;
    // Counts in either direction with last included: from 46 to 75 it goes up, from 59 to 30 down,
    // thirty names both times.
    const int step = first <= last ? 1 : -1;
    for (int i = first; i != last + step; i += step)
        names << QStringLiteral("学生%1").arg(i);
    return names;
}

int ConfigInt(const char* key) {
    // Reads the file in the working directory and not the loaded settings, so it shows what was
    // really saved.
    return Profile::Atoi(Profile::ReadString(QStringLiteral("./Config.ini"),
                                             QStringLiteral("Kestova"), QLatin1String(key)));
}

int VisiblePanels() {
    int panels = 0;
    // Counts only visible panels, so a panel object that exists but is hidden does not matter.
    for (QWidget* window : QApplication::topLevelWidgets())
        panels += qobject_cast<RollCallPanel*>(window) && window->isVisible() ? 1 : 0;
    return panels;
}

// Drags the panel by a point of its face by offset, the way the left button does.
void Drag(RollCallPanel& panel, const QPoint& offset) {
    // The point is in the panel's own coordinates. The events carry it together with the screen
    // position, and both move by the same offset.
    const QPoint local(40, 120);
    const QPoint from = panel.mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, from, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&panel, &press);
    // A move has no button of its own but reports the left one as held, while the release names
    // the left button and reports none held. Each event is delivered before sendEvent returns, so
    // the drag is complete when this function ends.
    QMouseEvent move(QEvent::MouseMove, local + offset, from + offset, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&panel, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, local + offset, from + offset, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &release);
}

}  // namespace

// One draw from a roster of 100 and the two ends of the thirty names that should roll for it.
struct NameListCase {
    int chosen;
    int first;  // sequence number of the first name rolled
    int last;   // ... and of the last one, the drawn student
};

// GoogleTest finds this by its name and argument type and prints the case with it instead of its
// raw bytes.
void PrintTo(const NameListCase& c, std::ostream* out) {
    *out << "f = " << c.chosen;
}

class NameListTest : public RollCallTest, public ::testing::WithParamInterface<NameListCase> {};

TEST_P(NameListTest, RollsThirtyNamesEndingWithTheDrawnStudent) {
    const NameListCase c = GetParam();
    FillNumberedRoster(100);
    quint32 seed = 0;
    RollCallRandom::ScopedSource source([] { return kSomeSecond; },
                                        [&seed, &c](quint32 given) {
                                            // Keeps the seed the draw passed in, so that the end
                                            // of the test can compare it with the clock's second.
                                            seed = given;
                                            // For 75 this returns 74 + 700 = 774; 774 % 100 is 74,
                                            // which means student 75. The added 700 proves that
                                            // the draw takes the remainder and does not rely on a
                                            // small number.
                                            return c.chosen - 1 + 100 * 7;  // any r with r % 100
                                        });
    // The list of names is ready as soon as the draw returns, so the panel need not be shown.
    RollCallPanel panel(m_app.rollCall);
    panel.DrawStudents();
    EXPECT_EQ(panel.Names(), StudentNames(c.first, c.last));
    EXPECT_EQ(m_app.rollCall.Drawn().sequence, c.chosen);
    EXPECT_EQ(seed, static_cast<quint32>(kSomeSecond));
}

// 30 and 31 stand on either side of the change of direction. From 31 on, the names count up to the
// drawn student (2 to 31); up to 30 they count down to it (59 to 30, and 30 to 1).
INSTANTIATE_TEST_SUITE_P(RosterOf100, NameListTest,
                         ::testing::Values(NameListCase{75, 46, 75}, NameListCase{30, 59, 30},
                                           NameListCase{31, 2, 31}, NameListCase{1, 30, 1}),
                         [](const ::testing::TestParamInfo<NameListCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in such a
                             // name, so the printed form "f = 75" could not be used here.
                             return "f" + std::to_string(info.param.chosen);
                         });

TEST_F(RollCallTest, ShortRosterKeepsThirtyStepsAndEndsOnTheDrawnStudent) {
    struct Case {
        int rosterSize;
        int chosen;
    };
    // In a roster of 50 with 25 drawn, the names run 4, 3, 2, 1, then 50 down to 25, which is
    // thirty steps. A roster of one repeats the same name thirty times.
    for (const Case c : {Case{10, 3}, Case{10, 10}, Case{10, 1}, Case{1, 1}, Case{50, 25}}) {
        SCOPED_TRACE(testing::Message() << c.rosterSize << " students, f = " << c.chosen);
        FillNumberedRoster(c.rosterSize);
        auto source = Choose(c.chosen);
        RollCallPanel panel(m_app.rollCall);
        panel.DrawStudents();
        ASSERT_EQ(panel.Names().size(), 30);
        EXPECT_EQ(panel.Names().last(), QStringLiteral("学生%1").arg(c.chosen));
        EXPECT_EQ(m_app.rollCall.Drawn().sequence, c.chosen);
        // Descending, continuing from the last student after the first.
        for (int step = 1; step < 30; ++step) {
            // Skips the two characters of 学生 and leaves the number.
            const int before = panel.Names()[step - 1].mid(2).toInt();
            // After student 1 comes the last student of the roster, so the numbers run round in a
            // circle.
            const int expected = before == 1 ? c.rosterSize : before - 1;
            EXPECT_EQ(panel.Names()[step], QStringLiteral("学生%1").arg(expected));
        }
    }
}

TEST_F(RollCallTest, DrawsWithinOneSecondPickTheSameStudent) {
    // The classic C library generator: srand(1); rand() gives 41, srand(0); rand() gives 38.
    EXPECT_EQ(RollCallRandom::ClassicRand(1), 41);
    EXPECT_EQ(RollCallRandom::ClassicRand(0), 38);

    FillNumberedRoster(100);
    qint64 now = kSomeSecond;
    // The real generator under a clock that stands still. The seed is the current second, so three
    // draws with the same second start from the same seed and get the same value.
    RollCallRandom::ScopedSource source([&now] { return now; }, RollCallRandom::ClassicRand);
    QList<int> draws;
    for (int i = 0; i < 3; ++i) {
        RollCallPanel panel(m_app.rollCall);
        panel.DrawStudents();
        draws << m_app.rollCall.Drawn().sequence;
        EXPECT_EQ(panel.Names().last(),
                  QStringLiteral("学生%1").arg(m_app.rollCall.Drawn().sequence));
    }
    EXPECT_EQ(draws[0], draws[1]);
    EXPECT_EQ(draws[1], draws[2]);
    // The remainder runs from 0 to 99, and adding 1 turns it into a sequence number.
    EXPECT_EQ(draws[0], RollCallRandom::ClassicRand(static_cast<quint32>(now)) % 100 + 1);
}

TEST_F(RollCallTest, VerseSharesCharactersWithTheDrawnName) {
    const QString moon = QStringLiteral("明月松间照，清泉石上流。");
    const QString grass = QStringLiteral("晴川历历汉阳树，芳草萋萋鹦鹉洲。");
    const QString prince = QStringLiteral("王孙自可留，芳草年年绿。");
    // A quote would end a text literal if the name were pasted into an SQL statement, so this line
    // shows that the lookup copes with one.
    const QString quote = QStringLiteral("月下王'生");
    // The first character takes two QChars in a QString. A lookup that went by single QChars would
    // search for half of it.
    const QString rare = QStringLiteral("𠀋字难写，张生能书。");
    AddVerses({moon, grass, prince, quote, rare});
    struct Case {
        QString name;
        QString verse;
    };
    // The last case differs from 雪: two characters that no line holds give the default line, while
    // a single one gives the first line of the table.
    const Case cases[] = {
        {QStringLiteral("王芳芳"), prince},  // last 芳, prev 王: both beat either
        {QStringLiteral("李芳"), grass},     // no line has both: the first with either
        {QStringLiteral("月"), moon},        // one character: the first line holding it
        {QStringLiteral("雪"), moon},        // one character held by no line: the first line
        {QStringLiteral("王'"), quote},      // the quote is an ordinary character
        {QStringLiteral("张𠀋"), rare},      // a character outside the basic plane is one
        {QStringLiteral("赵钱"), kDefaultVerse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // With one student in the roster, any random value draws the name under test.
        FillRoster({c.name});
        RollCallPanel panel(m_app.rollCall);
        panel.DrawStudents();
        // Called directly, so the test does not have to wait for the names to stop rolling.
        panel.ShowVerse();
        EXPECT_EQ(panel.VerseText(), c.verse);
    }
}

TEST_F(RollCallTest, EmptyVerseTableKeepsTheDefaultLine) {
    FillRoster({QStringLiteral("王芳芳")});
    RollCallPanel panel(m_app.rollCall);
    panel.DrawStudents();
    panel.ShowVerse();
    EXPECT_EQ(panel.VerseText(), kDefaultVerse);
}

TEST_F(RollCallTest, PanelRollsToTheDrawnStudentAndTurnsNestedRollCallsAway) {
    FillNumberedRoster(100);
    // The line holds both 4 and 2, the last two characters of 学生42, so it is found for the drawn
    // student and replaces the default.
    AddVerses({QStringLiteral("42号同学，请回答。")});
    // No board follows in this mode, so Start returns as soon as the panel has closed.
    m_app.config.SetScoring(static_cast<ScoringMode>(0));
    m_app.config.SetSwitchDelay(2);
    auto source = Choose(42);
    bool flagWhileOnScreen = false;
    int panelsAfterNestedCall = 0;
    bool verseShown = false;
    QString nameWithVerse;
    ModalWatcher watcher(On<RollCallPanel>([&](RollCallPanel& panel) {
        flagWhileOnScreen = m_app.rollCall.IsOnScreen();
        // Runs inside the first Start. It must return without opening anything, which the count of
        // visible panels confirms.
        m_app.rollCall.Start();  // a hot key while the panel rolls
        panelsAfterNestedCall = VisiblePanels();
        // Waits less than the two seconds of the switch delay, so the panel should still be up
        // when its name is read.
        verseShown = QTest::qWaitFor([&] { return panel.VerseText() != kDefaultVerse; }, 1800);
        nameWithVerse = panel.NameText();
    }));
    QElapsedTimer clock;
    clock.start();
    m_app.rollCall.Start();
    const qint64 elapsed = clock.elapsed();

    EXPECT_TRUE(watcher.Done());
    EXPECT_TRUE(flagWhileOnScreen);
    EXPECT_EQ(panelsAfterNestedCall, 1);
    EXPECT_TRUE(verseShown);
    EXPECT_EQ(nameWithVerse, QStringLiteral("学生42"));
    EXPECT_FALSE(m_app.rollCall.IsOnScreen());
    // Nothing closes the panel here, so Start lasts about the two seconds set above. The lower
    // bound leaves a little room for timers, the upper one for a slow machine.
    EXPECT_GE(elapsed, 1900);
    EXPECT_LT(elapsed, 6000);
    EXPECT_TRUE(m_messages.Messages().empty());
}

TEST_F(RollCallTest, EscapeOnThePanelEndsTheRollCallInModeZero) {
    FillNumberedRoster(5);
    m_app.config.SetScoring(static_cast<ScoringMode>(0));
    // With thirty seconds until the panel would close by itself, an end within ten shows that
    // Escape closed it.
    m_app.config.SetSwitchDelay(30);
    // The second round proves that the first left the flag clear, as otherwise no panel would open
    // for Escape to reach.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ModalWatcher escape(On<RollCallPanel>(
            [](RollCallPanel& panel) { QTest::keyClick(&panel, Qt::Key_Escape); }));
        QElapsedTimer clock;
        clock.start();
        m_app.rollCall.Start();
        EXPECT_TRUE(escape.Done());
        EXPECT_LT(clock.elapsed(), 10000);
        EXPECT_FALSE(m_app.rollCall.IsOnScreen());
    }
}

TEST_F(RollCallTest, EscapeOnThePanelStillOpensTheBoardWhichClearsTheFlag) {
    FillNumberedRoster(5);
    const QStringList before = Row(Roster::kTenTable, 3);
    m_app.config.SetScoring(static_cast<ScoringMode>(1));
    m_app.config.SetSwitchDelay(30);
    auto source = Choose(3);
    bool flagAfterPanel = false;
    bool flagOnBoard = false;
    ModalWatcher panel(On<RollCallPanel>([&](RollCallPanel& window) {
        QTest::keyClick(&window, Qt::Key_Escape);
        // Escape closes the panel but not the roll call: the flag has to hold until the board is
        // done, so that no second roll call starts in between.
        flagAfterPanel = m_app.rollCall.IsOnScreen();
    }));
    ModalWatcher board(On<TenPointBoard>([&](TenPointBoard& window) {
        flagOnBoard = m_app.rollCall.IsOnScreen();
        QTest::keyClick(&window, Qt::Key_Escape);
    }));
    m_app.rollCall.Start();
    EXPECT_TRUE(panel.Done());
    EXPECT_TRUE(board.Done());
    EXPECT_TRUE(flagAfterPanel);
    EXPECT_TRUE(flagOnBoard);
    EXPECT_FALSE(m_app.rollCall.IsOnScreen());
    // Leaving the board with Escape stores no score.
    EXPECT_EQ(Row(Roster::kTenTable, 3), before);
}

// The draw is written once: right after the panel's first paint, so that the panel is on screen
// before the recording waits for the disk (or when the panel closes, if that came first), and
// the score that follows goes with that row of the history.
TEST_F(RollCallTest, TheDrawIsRecordedOnceWhileThePanelIsUpOrWhenItCloses) {
    FillNumberedRoster(5);
    m_app.config.SetScoring(static_cast<ScoringMode>(1));
    m_app.config.SetSwitchDelay(30);
    auto source = Choose(3);
    // Reads the history afresh at each call, ten rows at most over all days. A failed read counts
    // as an empty list.
    const auto draws = [&] {
        const RosterResult<std::vector<HistoryEvent>> page =
            m_app.store.HistoryPage(HistoryPeriod::All, QDate::currentDate(), 0, 10);
        return page ? *page : std::vector<HistoryEvent>{};
    };
    {
        // Drawing only reads; the first recording writes, a second has nothing left to write.
        RollCallPanel panel(m_app.rollCall);
        ASSERT_EQ(*panel.DrawStudents(), DrawOutcome::Kind::Drawn);
        EXPECT_TRUE(draws().empty());
        ASSERT_FALSE(panel.RecordDraw());
        ASSERT_FALSE(panel.RecordDraw());
        // The controller keeps the row number of the recorded draw, which is how a later score can
        // find its row.
        EXPECT_EQ(m_app.rollCall.Drawn().historyRow, draws().front().row);
    }
    ASSERT_EQ(draws().size(), 1u);
    {
        ModalWatcher board(On<TenPointBoard>([](TenPointBoard& window) { window.reject(); }));
        bool recordedWhileUp = false;
        ModalWatcher panel(On<RollCallPanel>([&](RollCallPanel& window) {
            // The block above left one row, so the second is this roll call's. Waiting keeps the
            // event loop going, which lets the panel paint and then record.
            recordedWhileUp =
                QTest::qWaitFor([&] { return draws().size() == 2; }, 5000) && window.isVisible();
            window.reject();
        }));
        m_app.rollCall.Start();
        ASSERT_TRUE(panel.Done());
        EXPECT_TRUE(recordedWhileUp);
    }
    const std::vector<HistoryEvent> recorded = draws();
    ASSERT_EQ(recorded.size(), 2u);
    for (const HistoryEvent& draw : recorded) {
        EXPECT_EQ(draw.sequence, 3);
        EXPECT_EQ(draw.name, QStringLiteral("学生3"));
        // The board was dismissed without a score, so both draws keep an empty result.
        EXPECT_TRUE(draw.result.isEmpty());
    }
    EXPECT_TRUE(m_messages.Messages().empty()) << qPrintable(m_messages.Texts().join(u'|'));
}

TEST_F(RollCallTest, ADrawThatCannotBeRecordedClosesThePanelAndIsReported) {
    FillNumberedRoster(5);
    // The roster tables stay readable, so the draw itself succeeds and only its recording fails.
    Execute(QStringLiteral("drop table _history"));
    m_app.config.SetScoring(static_cast<ScoringMode>(1));
    m_app.config.SetSwitchDelay(30);
    // The panel closes by itself once the recording failed, long before its switch delay.
    bool stayedUp = false;
    ModalWatcher panel(On<RollCallPanel>([&](RollCallPanel& window) {
        stayedUp = !QTest::qWaitFor([&] { return !window.isVisible(); }, 5000);
        // Closes a panel that stayed up, so that a failing test does not sit through the thirty
        // seconds.
        if (stayedUp)
            window.reject();
    }));
    ModalWatcher board(On<TenPointBoard>([](TenPointBoard& window) { window.reject(); }));
    m_app.rollCall.Start();
    EXPECT_FALSE(stayedUp);
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_EQ(m_messages.Messages()[0].caption, ErrorCaption());
    // A draw that was not recorded must not go on to scoring: one error message, no board, and the
    // flag clear.
    EXPECT_FALSE(board.Done());
    EXPECT_FALSE(m_app.rollCall.IsOnScreen());
}

TEST_F(RollCallTest, DraggedPanelIsSavedAndUsedByTheNextRollCall) {
    FillNumberedRoster(5);
    WriteGeometry(100, 120, 330, 210);
    m_app.config.SetScoring(static_cast<ScoringMode>(1));
    m_app.config.SetSwitchDelay(1);
    QPoint openedAt;
    QPoint boardAt;
    {
        // The callback drags the panel but does not close it. The switch delay of one second ends
        // it, and the new place is saved by the time Start returns.
        ModalWatcher drag(On<RollCallPanel>([&](RollCallPanel& panel) {
            openedAt = panel.frameGeometry().topLeft();
            Drag(panel, QPoint(150, 80));
        }));
        ModalWatcher board(On<TenPointBoard>([&](TenPointBoard& window) {
            boardAt = window.frameGeometry().topLeft();
            window.reject();
        }));
        m_app.rollCall.Start();
        EXPECT_TRUE(drag.Done());
        EXPECT_TRUE(board.Done());
    }
    EXPECT_EQ(openedAt, QPoint(100, 120));
    EXPECT_EQ(boardAt, QPoint(100, 120));  // where the panel opened, not where it was dragged
    // The panel opened at (100, 120) and was dragged by (150, 80), which gives (250, 200). Its
    // size must stay as it was.
    EXPECT_EQ(ConfigInt("nX"), 250);
    EXPECT_EQ(ConfigInt("nY"), 200);
    EXPECT_EQ(ConfigInt("nW"), 330);
    EXPECT_EQ(ConfigInt("nH"), 210);

    QRect reopened;
    ModalWatcher look(On<RollCallPanel>([&](RollCallPanel& panel) {
        reopened = panel.frameGeometry();
        panel.reject();
    }));
    // Needed although nothing is checked on it: the board follows the panel in this mode, and
    // Start would wait for it without end.
    ModalWatcher board(On<TenPointBoard>([](TenPointBoard& window) { window.reject(); }));
    m_app.rollCall.Start();
    EXPECT_EQ(reopened, QRect(250, 200, 330, 210));
}

TEST_F(RollCallTest, ConfigWithOnlyAHotKeyStillGivesAVisiblePanelForASecond) {
    WriteTextFile(m_dir.FilePath(QStringLiteral("Config.ini")),
                  QStringLiteral("[Kestova]\r\nhot_key=ctrl+alt+q\r\n"));
    FillNumberedRoster(5);
    // The file was written behind the settings' back, so they have to be loaded again before they
    // reflect it.
    m_app.config.Load();
    QRect shown;
    int loadedWidth = -1;
    ModalWatcher look(On<RollCallPanel>([&](RollCallPanel& panel) {
        shown = panel.frameGeometry();
        loadedWidth = m_app.config.Current().panelSize.width();
    }));
    QElapsedTimer clock;
    clock.start();
    m_app.rollCall.Start();
    const qint64 elapsed = clock.elapsed();
    EXPECT_EQ(shown, QRect(0, 0, 320, 199));
    // The width in the settings stays 0. The size of 320 by 199 is filled in for showing the panel
    // and not written back into them.
    EXPECT_EQ(loadedWidth, 0);
    // The file sets no delay, yet the panel stays up for about a second, the least the delay can
    // be.
    EXPECT_GE(elapsed, 900);
    EXPECT_LT(elapsed, 5000);
    EXPECT_FALSE(m_app.rollCall.IsOnScreen());
}

TEST(RollCallPanelRules, CloseDelayIsTheSwitchDelayButAtLeastOneSecond) {
    // The last case guards against overflow: INT_MAX / 1000 is 2147483, so the delay stops at
    // 2147483000 milliseconds, the largest number of whole seconds that fits an int.
    const std::pair<int, int> cases[] = {
        {-5, 1000}, {0, 1000}, {1, 1000}, {7, 7000}, {INT_MAX, INT_MAX / 1000 * 1000}};
    for (const auto& [seconds, milliseconds] : cases) {
        Settings settings;
        settings.switchDelaySeconds = seconds;
        EXPECT_EQ(settings.SwitchDelayMs(), milliseconds) << seconds;
    }
}

TEST_F(RollCallTest, UnavailableRosterIsExplainedInsteadOfRollCalling) {
    // With the store closed there is no roster to draw from. Start must say so, naming the
    // database file, and return with the flag clear.
    m_app.store.Close();
    ModalWatcher panel(On<RollCallPanel>([](RollCallPanel& window) { window.reject(); }));
    m_app.rollCall.Start();
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_TRUE(m_messages.Texts()[0].contains(QStringLiteral("student.mdb")));
    EXPECT_FALSE(panel.Done());
    EXPECT_FALSE(m_app.rollCall.IsOnScreen());
}

TEST_F(RollCallTest, EmptyRosterOffersAClassListAndDeclinedOpensNothing) {
    m_app.config.SetScoring(static_cast<ScoringMode>(1));
    // The button is its place in the question: 0 asks for an import, 1 loads the sample class, 2
    // cancels.
    const struct {
        const char* answer;
        int button;
        int importRequests;
    } cases[] = {{"import a class list", 0, 1}, {"cancel", 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        m_messages.Clear();
        m_messages.AnswerWith(c.button);
        int importRequests = 0;
        const QMetaObject::Connection counting = QObject::connect(
            &m_app.rollCall, &RollCallController::ImportRequested, [&] { ++importRequests; });
        ModalWatcher panel(On<RollCallPanel>([](RollCallPanel& window) { window.reject(); }));
        ModalWatcher board(On<TenPointBoard>([](TenPointBoard& window) { window.reject(); }));
        m_app.rollCall.Start();
        // The lambda refers to this pass's own counter, so it is disconnected before that counter
        // goes out of scope. The signal has arrived by then, as Start has returned.
        QObject::disconnect(counting);
        ASSERT_EQ(m_messages.Messages().size(), 1u);
        EXPECT_EQ(m_messages.Messages()[0].buttons,
                  (QStringList{QStringLiteral("导入班级名单…"), QStringLiteral("载入示例班级"),
                               QStringLiteral("取消")}));
        EXPECT_EQ(importRequests, c.importRequests);
        EXPECT_FALSE(panel.Done());
        EXPECT_FALSE(board.Done());
        EXPECT_FALSE(m_app.rollCall.IsOnScreen());
        // Asking for an import only sends the signal. The controller leaves the roster empty and
        // goes no further with this roll call.
        EXPECT_EQ(*m_app.store.StudentCount(ScoringMode::TenPoint), 0);
        EXPECT_TRUE(m_app.store.Backups().List().empty()) << "the roster was not touched";
    }
}

TEST_F(RollCallTest, EmptyRosterLoadsTheSampleClassAndTheRollCallGoesOn) {
    m_app.config.SetScoring(static_cast<ScoringMode>(0));
    m_app.config.SetSwitchDelay(1);
    // Button 1 loads the sample class. The panel opens within the same Start, without a second
    // command from the teacher.
    m_messages.AnswerWith(1);
    QStringList drawn;
    const auto draw = [&] {
        ModalWatcher panel(On<RollCallPanel>([&](RollCallPanel& window) {
            drawn << m_app.rollCall.Drawn().name;
            window.reject();
        }));
        m_app.rollCall.Start();
        EXPECT_TRUE(panel.Done());
    };
    draw();
    ASSERT_EQ(m_messages.Messages().size(), 1u) << "only the question, no message after it";
    // The sample class has to fill both score tables, although the roll call runs in a single
    // mode.
    for (const ScoringMode mode : {ScoringMode::TenPoint, ScoringMode::Grade})
        EXPECT_EQ(*m_app.store.StudentCount(mode), 40);
    EXPECT_TRUE(Row(Roster::kTenTable, 1).contains(QStringLiteral("王思远")));
    EXPECT_TRUE(Row(Roster::kTenTable, 40).contains(QStringLiteral("潘越")));
    EXPECT_EQ(m_app.store.Backups().List().size(), 1u) << "backed up as an import is";

    draw();  // the next roll call draws at once, asking nothing
    // Still the one message from the first roll call, as the roster is no longer empty.
    EXPECT_EQ(m_messages.Messages().size(), 1u);
    ASSERT_EQ(drawn.size(), 2);
    for (const QString& name : drawn)
        EXPECT_FALSE(name.isEmpty());
    EXPECT_FALSE(m_app.rollCall.IsOnScreen());
}

TEST_F(RollCallTest, TheDrawnNameIsReadAloudOnceWhenTheTeacherAskedForIt) {
    FillNumberedRoster(5);
    // The verse of 学生3 appears once the names have stopped rolling.
    AddVerses({QStringLiteral("人生得意须尽欢。")});
    m_app.config.SetScoring(static_cast<ScoringMode>(0));
    m_app.config.SetSwitchDelay(30);
    // The middle case matters most: closing the panel before the names have stopped must still
    // have the name read, and once only.
    const struct {
        const char* label;
        bool speak;
        bool waitForTheName;  // else the panel is closed at once, perhaps while names still roll
        QStringList said;
    } cases[] = {
        {"box ticked", true, true, {QStringLiteral("学生3")}},
        {"closed early", true, false, {QStringLiteral("学生3")}},
        {"box not ticked", false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FakeNameSpeaker speaker;
        // A controller of the test's own, sharing the settings and store of m_app but speaking
        // through the fake, so that what is said can be read back.
        RollCallController rollCall(m_app.config, m_app.store, speaker);
        m_app.config.SetSpeakName(c.speak);
        auto source = Choose(3);
        ModalWatcher panel(On<RollCallPanel>([&](RollCallPanel& window) {
            if (c.waitForTheName) {
                // The verse replaces the default line when the names stop, so this wait lasts
                // until the drawn name stands.
                EXPECT_TRUE(
                    QTest::qWaitFor([&] { return window.VerseText() != kDefaultVerse; }, 2000));
            }
            window.reject();
        }));
        rollCall.Start();
        EXPECT_TRUE(panel.Done());
        // Comparing whole lists also catches a name that was read twice.
        EXPECT_EQ(speaker.Said(), c.said);
    }
}

TEST_F(RollCallTest, DatabaseErrorDuringTheDrawIsReportedAndEndsTheRollCall) {
    FillNumberedRoster(5);
    // Scoring mode 2 draws from this table, so the draw fails before there is a student to show.
    // No panel may open, and the error appears once.
    Execute(QStringLiteral("drop table _name_abc"));
    m_app.config.SetScoring(static_cast<ScoringMode>(2));
    ModalWatcher panel(On<RollCallPanel>([](RollCallPanel& window) { window.reject(); }));
    m_app.rollCall.Start();
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_EQ(m_messages.Messages()[0].caption, ErrorCaption());
    EXPECT_FALSE(panel.Done());
    EXPECT_FALSE(m_app.rollCall.IsOnScreen());
}

TEST_F(RollCallTest, AFailedVerseLookupKeepsTheDefaultLineAndTheScore) {
    FillNumberedRoster(5);
    // Only the verses are gone. The draw, its recording and the score do not depend on them and
    // have to go on.
    Execute(QStringLiteral("drop table _form"));
    m_app.config.SetScoring(static_cast<ScoringMode>(1));
    m_app.config.SetSwitchDelay(1);
    auto source = Choose(2);
    QString verseAtClose;
    ModalWatcher panel(On<RollCallPanel>([&](RollCallPanel& window) {
        // Waits for the panel to close by itself and reads the verse afterwards, so a change at
        // any moment up to then would be noticed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 5000));
        verseAtClose = window.VerseText();
    }));
    ModalWatcher board(On<TenPointBoard>([](TenPointBoard& window) { window.OnOK(); }));
    m_app.rollCall.Start();
    // A verse that cannot be looked up is not worth a message: the default line simply stays.
    EXPECT_TRUE(m_messages.Messages().empty()) << qPrintable(m_messages.Texts().join(u'|'));
    EXPECT_EQ(verseAtClose, kDefaultVerse);
    EXPECT_TRUE(board.Done());
    // Leaves out the number and the name, so the total and the latest score remain. Both are 5
    // after a first score of 5.
    EXPECT_EQ(Row(Roster::kTenTable, 2).mid(2), (QStringList{"5", "5"}));  // the slider's 5
}
