#pragma once

#include "rollcall/RollCallController.h"

#include <QDialog>
#include <QPoint>

#include "roster/RosterStore.h"

// What both scoring boards share: the caption "打分板", the place where the roll-call panel
// opened, the "确定" button, and the end of the roll call whenever the board ends.
class ScoringBoard : public QDialog {
    Q_OBJECT

public:
    // Places the board and runs it modally.
    int DoModal();
    // Moves the board to where the panel opened, 359 x 95 pixels. Returns true.
    virtual bool OnInitDialog();
    // Records the score and ends the board.
    virtual void OnOK() = 0;

public Q_SLOTS:
    // Confirmed or dismissed, the roll call is over.
    void done(int result) override;

protected:
    ScoringBoard(RollCallController& rollCall, DrawnStudent student, QPoint openedAt,
                 QWidget* parent);
    // Ends the board after a recording attempt; a failure is shown first.
    void EndAfterRecording(const RosterStatus& failure);

    RollCallController& m_rollCall;
    const DrawnStudent m_student;

private:
    const QPoint m_openedAt;
};
