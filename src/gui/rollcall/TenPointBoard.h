#pragma once

#include "rollcall/ScoringBoard.h"

class QSlider;

// The ten-point scoring board: a slider from 0 to 10 for the drawn student.
class TenPointBoard : public ScoringBoard {
    Q_OBJECT

public:
    TenPointBoard(RollCallController& rollCall, DrawnStudent student, QPoint openedAt,
                  QWidget* parent = nullptr);

    // Places the board where the roll-call panel opened; the slider starts at 5.
    bool OnInitDialog() override;
    // Records the slider's score and ends the board; after a failure (shown) the
    // board ends too, having written nothing.
    void OnOK() override;

protected:
    // The digits 0 to 9 move the slider there.
    bool ChooseByKey(int key) override;

private:
    QSlider* m_slider;
};
