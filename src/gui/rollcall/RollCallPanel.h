#pragma once

#include "draw/GroupDraw.h"
#include "draw/RollCallDraw.h"
#include "rollcall/RollCallController.h"
#include "roster/RosterStore.h"

#include <QDateTime>
#include <QDialog>
#include <QFont>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <optional>

class QLabel;

// The roll-call panel: a frameless panel that rolls through thirty names in large type, one
// every 10 ms, stops on a student drawn at random (whose name is read aloud when the teacher
// asked for it), shows a line of verse sharing characters with the name, and closes after the
// switch delay. With several students to draw it stops on all of them, shown together; for a
// group draw it rolls through the group names, stops on one and shows its members instead of the
// verse. It never takes the keyboard: the lesson's window keeps it.
class RollCallPanel : public QDialog {
    Q_OBJECT

public:
    explicit RollCallPanel(RollCallController& rollCall,
                           RollCallController::Draws draws = RollCallController::Draws::Students,
                           QWidget* parent = nullptr);

    // Runs the panel modally. False when there was nothing to draw (an empty roster the teacher
    // did not fill with the sample class, or a database error, reported) or the draw could not be
    // recorded (reported, and the panel closed): then no scoring board follows.
    bool DoModal();

    // Marks the roll call as on screen, places the panel, draws the students and starts both
    // timers; an empty roster first asks the teacher for a class (see
    // RollCallController::OfferFirstClass). False, with the teacher told why and the mark
    // cleared, when there is nothing to roll.
    bool OnInitDialog();
    // Draws a student by the draw mode among those present and fills the names that end with
    // that student; in rounds, shows how many the round has left. Returns what the draw came to,
    // or the database's error. Only reads the roster: RecordDraw writes the draw.
    RosterResult<DrawOutcome::Kind> DrawStudents();
    // Writes the drawn student into the history (and, in rounds, the round) once, and hands the
    // history row to the roll call for the score. The panel does it right after its first
    // paint, so that it is on screen before the recording waits for the disk; if it closes
    // sooner, when it closes. Nothing to do without a drawn student or with the roster closed.
    RosterStatus RecordDraw();
    // Looks up the verse for the last name: lines with both characters, else with either; the
    // default line stays when none matches or the lookup fails.
    void ShowVerse();
    // Writes the panel's window rectangle into Config.ini.
    void SaveGeometry() const;

    // Where the panel opened: the board of this roll call opens there too.
    QPoint OpenedAt() const { return m_openedAt; }

    const QStringList& Names() const { return m_names; }
    QString NameText() const { return m_name; }
    QString VerseText() const { return m_verse; }
    // The small line: "本轮剩余 N 人" (or 组) in rounds, "近30天被点 N 次" for the least called;
    // empty otherwise.
    QString RoundText() const;

public Q_SLOTS:
    void done(int result) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Records the draw after the first paint; a failure closes the panel.
    void RecordAfterFirstPaint();
    void OnRollTimer();
    void OnCloseTimer();
    // Shows the members in the labels.
    void UpdateLabels();
    // Shows the name alone: all that changes on a tick of the roll.
    void ShowName();
    // Draws one of the kept groups, as DrawStudents does students, among the members present;
    // EmptyRoster when the class has no grouping.
    RosterResult<DrawOutcome::Kind> DrawGroup();
    // The roll has stopped: every drawn student's name, or the group's members.
    void ShowDrawn();
    // Reads the drawn names, or the group's, aloud when the teacher asked for it.
    void Announce();

    RollCallController& m_rollCall;
    const RollCallController::Draws m_draws;
    QPoint m_openedAt;
    QStringList m_names;
    QString m_name;
    QString m_verse;
    QFont m_font;
    QLabel* m_nameLabel;
    QLabel* m_verseLabel;
    QLabel* m_roundLabel;
    QPixmap m_face;
    QTimer m_closeTimer;
    QTimer m_rollTimer;
    // The draw DrawStudents (or DrawGroup) chose and RecordDraw writes, with what it was chosen
    // by.
    template <typename Outcome>
    struct Pending {
        Outcome outcome;
        ScoringMode scoring = ScoringMode::TenPoint;
        DrawMode mode = DrawMode::Random;
        QDateTime at;
    };
    std::optional<Pending<DrawOutcome>> m_pendingDraw;
    std::optional<Pending<GroupDrawOutcome>> m_pendingGroup;
    // The names shown together once the roll stops; empty for a single student.
    QString m_drawnText;
    bool m_recordScheduled = false;
    std::optional<RosterError> m_recordFailure;
};
