/*
 * Drives the ten-point and grade boards as real dialogs, with simulated clicks and keys, and
 * compares the score tables before and after. A board is built for the student Drawn() names, set
 * up by OnInitDialog, shown, and then confirmed or dismissed. The fixture's roster and application
 * state are shared by the cases inside a test, so each loop takes its own starting values where
 * earlier cases have changed them. Where a test marks the roll call as on screen first, the end of
 * the board must clear that mark.
 */
#include "RollCallFixture.h"

#include "app/KestovaApp.h"
#include "rollcall/GradeBoard.h"
#include "rollcall/TenPointBoard.h"
#include "roster/RosterSchema.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <optional>
#include <vector>

namespace {

// The roster has five students, so kChosen + 1 is also a real row and can serve as the untouched
// neighbour.
constexpr int kChosen = 3;
constexpr QPoint kOpenedAt(130, 140);

// Columns of the two score tables, as Row() returns them.
enum TenColumn { kTenSequence, kTenName, kTotal, kTenToday };
// kA to kD must stay consecutive and in letter order, because the expected counter is found by
// adding the letter's distance from 'A' to kA.
enum GradeColumn { kGradeSequence, kGradeName, kA, kB, kC, kD, kGradeToday };

// findChild takes the first QPushButton it meets, so this relies on the confirm button being that
// one. Radio buttons are not QPushButtons and cannot be picked by mistake.
void Confirm(QDialog& board) {
    QTest::mouseClick(board.findChild<QPushButton*>(), Qt::LeftButton);
}

// Returns null when no button bears the letter. The callers use the result unchecked, so they must
// pass a letter the board shows.
QRadioButton* GradeButton(GradeBoard& board, const QString& letter) {
    for (QRadioButton* button : board.findChildren<QRadioButton*>()) {
        if (button->text() == letter)
            return button;
    }
    return nullptr;
}

}  // namespace

class ScoringTest : public RollCallTest {
protected:
    // Runs anew for each test, since GoogleTest builds a fresh fixture object every time. The
    // total starts at 10 rather than 0 so that adding a score can be told from overwriting with
    // it: 5 must give 15.
    ScoringTest() {
        FillNumberedRoster(5);
        SetInt(Roster::kTenTable, kChosen, QStringLiteral("总分"), 10);
    }
    // Follows m_chosen at the moment of the call. A test that sets m_chosen to 99 gets 学生99, whom
    // the five-student roster does not hold.
    DrawnStudent Drawn() const { return {m_chosen, QStringLiteral("学生%1").arg(m_chosen)}; }
    int m_chosen = kChosen;
};

TEST_F(ScoringTest, TenPointBoardRecordsTodayAndAddsToTheTotal) {
    struct Case {
        const char* what;
        std::vector<std::optional<int>> scores;  // one board each; nothing = slider untouched
        int today;
        int total;
    };
    // 今日 keeps the last score of the day while 总分 gathers them all: 7 and then 9 leave 9 for today
    // and 10 + 7 + 9 = 26 in total. The 0 case follows one that left 5 in 今日, so a skipped write
    // of 0 would show.
    const Case cases[] = {
        {"confirmed at once", {std::nullopt}, 5, 15},
        {"slider at 0", {0}, 0, 10},
        {"7, then 9 on the same day", {7, 9}, 9, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one table, so the total goes back to 10 before each. 今日 needs no reset
        // because every confirmation overwrites it.
        SetInt(Roster::kTenTable, kChosen, QStringLiteral("总分"), 10);
        const QStringList neighbour = Row(Roster::kTenTable, kChosen + 1);
        for (const std::optional<int>& score : c.scores) {
            m_app.rollCall.SetOnScreen(true);
            TenPointBoard board(m_app.rollCall, Drawn(), kOpenedAt);
            board.OnInitDialog();
            board.show();
            // Holds for the second board of the day too: after a 7, the slider starts at 5 again
            // and not at the earlier score.
            EXPECT_EQ(board.findChild<QSlider*>()->value(), 5);
            // Tests whether a score is present, not whether it is nonzero, so the 0 case does move
            // the slider.
            if (score)
                board.findChild<QSlider*>()->setValue(*score);
            Confirm(board);
            EXPECT_EQ(board.result(), QDialog::Accepted);
            EXPECT_FALSE(board.isVisible());
            EXPECT_FALSE(m_app.rollCall.IsOnScreen());
        }
        const QStringList row = Row(Roster::kTenTable, kChosen);
        EXPECT_EQ(row[kTenToday], QString::number(c.today));
        EXPECT_EQ(row[kTotal], QString::number(c.total));
        EXPECT_EQ(Row(Roster::kTenTable, kChosen + 1), neighbour);
    }
    EXPECT_TRUE(m_messages.Messages().empty());
}

TEST_F(ScoringTest, EnterConfirmsTheTenPointBoard) {
    TenPointBoard board(m_app.rollCall, Drawn(), kOpenedAt);
    board.OnInitDialog();
    board.show();
    // The key goes to the dialog itself, not to the button, so the board has to turn Enter into a
    // confirmation. The untouched slider then records its starting 5.
    QTest::keyClick(&board, Qt::Key_Return);
    EXPECT_EQ(board.result(), QDialog::Accepted);
    EXPECT_EQ(Row(Roster::kTenTable, kChosen)[kTenToday], QStringLiteral("5"));
}

TEST_F(ScoringTest, GradeBoardRecordsTheLastChosenGrade) {
    struct Case {
        const char* what;
        QStringList clicks;
        QString grade;
    };
    // Only the grade selected at confirmation counts: after A and then C, the A counter must stay
    // as it was.
    const Case cases[] = {
        {"confirmed at once", {}, QStringLiteral("B")},
        {"A, then C", {QStringLiteral("A"), QStringLiteral("C")}, QStringLiteral("C")},
        {"D", {QStringLiteral("D")}, QStringLiteral("D")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read afresh in each case, since the counters keep growing from one case to the next.
        const QStringList before = Row(Roster::kGradeTable, kChosen);
        m_app.rollCall.SetOnScreen(true);
        GradeBoard board(m_app.rollCall, Drawn(), kOpenedAt);
        board.OnInitDialog();
        board.show();
        EXPECT_TRUE(GradeButton(board, QStringLiteral("B"))->isChecked());
        for (const QString& letter : c.clicks)
            QTest::mouseClick(GradeButton(board, letter), Qt::LeftButton);
        Confirm(board);
        EXPECT_EQ(board.result(), QDialog::Accepted);
        EXPECT_FALSE(m_app.rollCall.IsOnScreen());

        QStringList expected = before;
        // For C this is 2 + ('C' - 'A') = 4, which is kC. The whole row is compared afterwards, so
        // a change to another counter or to the name would fail as well.
        const int counter = kA + (c.grade[0].unicode() - 'A');
        expected[counter] = QString::number(before[counter].toInt() + 1);
        expected[kGradeToday] = c.grade;
        EXPECT_EQ(Row(Roster::kGradeTable, kChosen), expected);
    }
}

TEST_F(ScoringTest, DismissedBoardsWriteNothingAndEndTheRollCall) {
    // Taken once, before all four dismissals, so a write by any of them shows in the comparison at
    // the end.
    const QStringList ten = Row(Roster::kTenTable, kChosen);
    const QStringList grade = Row(Roster::kGradeTable, kChosen);
    for (int board = 1; board <= 2; ++board) {
        for (const bool byEscape : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "board " << board << (byEscape ? " Escape" : " close box"));
            m_app.rollCall.SetOnScreen(true);
            std::unique_ptr<ScoringBoard> window;
            if (board == 1)
                window = std::make_unique<TenPointBoard>(m_app.rollCall, Drawn(), kOpenedAt);
            else
                window = std::make_unique<GradeBoard>(m_app.rollCall, Drawn(), kOpenedAt);
            window->OnInitDialog();
            window->show();
            if (byEscape)
                QTest::keyClick(window.get(), Qt::Key_Escape);
            else
                window->close();
            // Rejected is also the result a QDialog starts with, so the hidden window and the
            // ended roll call are what prove that the dismissal took effect.
            EXPECT_EQ(window->result(), QDialog::Rejected);
            EXPECT_FALSE(window->isVisible());
            EXPECT_FALSE(m_app.rollCall.IsOnScreen());
        }
    }
    EXPECT_EQ(Row(Roster::kTenTable, kChosen), ten);
    EXPECT_EQ(Row(Roster::kGradeTable, kChosen), grade);
    EXPECT_TRUE(m_messages.Messages().empty());
}

TEST_F(ScoringTest, FailedRecordingIsReportedWritesNothingAndEndsTheBoard) {
    struct Case {
        const char* what;
        int board;
        int chosen;
        // Makes recording fail part of the way.
        std::function<void()> spoil;
    };
    // The first two cases name a student who does not exist; the last two spoil the chosen row so
    // that the new sum cannot be stored.
    const Case cases[] = {
        {"ten-point, no such student", 1, 99, [] {}},
        {"grade, no such student", 2, 99, [] {}},
        // 今日 is set before the total is read; the total does not fit and nothing is kept.
        {"ten-point, total out of range", 1, kChosen,
         [this] { SetInt(Roster::kTenTable, kChosen, QStringLiteral("总分"), 40000); }},
        {"grade, counter out of range", 2, kChosen,
         [this] { SetInt(Roster::kGradeTable, kChosen, QStringLiteral("B"), 40000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.Clear();
        // Must come before the snapshots: they have to contain the 40000, or the later comparison
        // would blame the board for it.
        c.spoil();
        const QStringList ten = Row(Roster::kTenTable, kChosen);
        const QStringList grade = Row(Roster::kGradeTable, kChosen);
        // Set before the board is built, because Drawn() reads it there.
        m_chosen = c.chosen;
        m_app.rollCall.SetOnScreen(true);
        std::unique_ptr<ScoringBoard> board;
        if (c.board == 1)
            board = std::make_unique<TenPointBoard>(m_app.rollCall, Drawn(), kOpenedAt);
        else
            board = std::make_unique<GradeBoard>(m_app.rollCall, Drawn(), kOpenedAt);
        board->OnInitDialog();
        board->show();
        Confirm(*board);
        ASSERT_EQ(m_messages.Messages().size(), 1u);
        const RecordingMessageSink::Message& told = m_messages.Messages()[0];
        EXPECT_EQ(told.caption, ErrorCaption());
        // The teacher learns whom the score did not reach.
        EXPECT_TRUE(told.text.startsWith(
            QStringLiteral("没有给%1（序号 %2）记下成绩").arg(Drawn().name).arg(c.chosen)))
            << told.text.toStdString();
        // The store refused before the engine was asked: the text tells it all, and there is
        // no technical detail to offer.
        EXPECT_TRUE(told.details.isEmpty()) << qPrintable(told.details);
        // Although the button was clicked, a failed recording ends the dialog as rejected, so a
        // caller can tell it from a stored score.
        EXPECT_EQ(board->result(), QDialog::Rejected);
        EXPECT_FALSE(board->isVisible());
        EXPECT_FALSE(m_app.rollCall.IsOnScreen());
        EXPECT_EQ(Row(Roster::kTenTable, kChosen), ten);
        EXPECT_EQ(Row(Roster::kGradeTable, kChosen), grade);
    }
}

// The store closed under the board (its class gone, say): the teacher reads who was not scored
// and why in the interface's language, never the engine's English.
TEST_F(ScoringTest, AScoreIntoAClosedRosterIsToldInTheTeachersWords) {
    m_app.rollCall.SetOnScreen(true);
    TenPointBoard board(m_app.rollCall, Drawn(), kOpenedAt);
    board.OnInitDialog();
    board.show();
    // Closed after the board is shown and before the click, so the failure first appears while the
    // score is being recorded.
    m_app.store.Close();
    Confirm(board);
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    const RecordingMessageSink::Message& told = m_messages.Messages()[0];
    EXPECT_EQ(told.caption, ErrorCaption());
    // A single arg call replaces both %1 markers, giving 学生3 and 序号 3.
    EXPECT_TRUE(told.text.startsWith(QStringLiteral("没有给学生%1（序号 %1）").arg(kChosen)))
        << qPrintable(told.text);
    EXPECT_TRUE(told.text.contains(QStringLiteral("花名册没有打开"))) << qPrintable(told.text);
    EXPECT_EQ(board.result(), QDialog::Rejected);
    EXPECT_FALSE(m_app.rollCall.IsOnScreen());
}

TEST_F(ScoringTest, BoardsOpenWhereThePanelOpened) {
    TenPointBoard ten(m_app.rollCall, Drawn(), kOpenedAt);
    GradeBoard grade(m_app.rollCall, Drawn(), kOpenedAt);
    // The list names the base type because the two addresses have different types, from which no
    // common element type would be deduced.
    for (ScoringBoard* board : std::initializer_list<ScoringBoard*>{&ten, &grade}) {
        board->OnInitDialog();
        EXPECT_EQ(board->pos(), QPoint(130, 140));
        EXPECT_EQ(board->size(), QSize(359, 95));
        EXPECT_EQ(board->windowTitle(), QStringLiteral("打分板 — %1").arg(Drawn().name));
    }
}

// -1 and 4 lie just outside the four grades, so both ends of the range are tried. No fixture is
// needed, as GradeLetter is called without a board.
TEST(GradeBoardRules, GradeLetters) {
    const std::pair<int, const char*> cases[] = {{-1, ""}, {0, "A"}, {1, "B"},
                                                 {2, "C"}, {3, "D"}, {4, ""}};
    for (const auto& [grade, letter] : cases)
        EXPECT_EQ(GradeBoard::GradeLetter(grade), QLatin1String(letter)) << grade;
}

TEST_F(ScoringTest, ScaleNumbersStandUnderTheSliderPositions) {
    // The style sheet belongs to the whole application and would outlast this test, so it is put
    // back at the end.
    const QString previous = qApp->styleSheet();
    for (const bool skinned : {false, true}) {
        SCOPED_TRACE(skinned ? "skinned" : "unskinned");
        if (skinned) {
            ASSERT_TRUE(KestovaApp::ApplySkin(*qApp, KestovaApp::kSkinFile));
        }
        // Built after the skin is applied, so that positions and fonts are measured under the
        // style being tested.
        TenPointBoard board(m_app.rollCall, Drawn(), kOpenedAt);
        board.OnInitDialog();
        board.show();
        QSlider* slider = board.findChild<QSlider*>();
        QLabel* scale = board.findChild<QLabel*>();
        const QFontMetrics metrics(scale->font());
        for (int value = 0; value <= 10; ++value) {
            QStyleOptionSlider option;
            option.initFrom(slider);
            option.orientation = Qt::Horizontal;
            option.minimum = slider->minimum();
            option.maximum = slider->maximum();
            option.sliderPosition = option.sliderValue = value;
            // Asks the style where the handle would stand for this value, without moving the real
            // slider. The rectangle is relative to the slider, so slider->x() is added below to
            // compare it with the label's position.
            const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                                 QStyle::SC_SliderHandle, slider);
            const int handleCentre = slider->x() + handle.center().x();
            const QString number = QString::number(value);
            // Single digits begin every four characters from index 1: 3 stands at 13 and 9 at 37.
            // The two-character 10 begins at 41.
            const qsizetype at = value < 10 ? 1 + 4 * value : 41;
            ASSERT_EQ(scale->text().mid(at, number.size()), number);
            // Label edge, plus the width of the text before the number, plus half the number's own
            // width. This holds while the text starts at the label's left edge.
            const int numberCentre = scale->x() +
                                     metrics.horizontalAdvance(scale->text().left(at)) +
                                     metrics.horizontalAdvance(number) / 2;
            EXPECT_NEAR(numberCentre, handleCentre, 5) << value;
        }
        board.reject();
    }
    qApp->setStyleSheet(previous);
}
