#pragma once

#include "rollcall/ScoringBoard.h"

class QSlider;

// The ten-point scoring board: a slider from 0 to 10 for the student drawn by the last roll call.
class TenPointBoard : public ScoringBoard {
    Q_OBJECT

public:
    explicit TenPointBoard(QWidget* parent = nullptr);

    // Places the board where the roll-call panel opened; the slider starts at 5.
    bool OnInitDialog() override;
    // Records the slider's score and ends the board; after a failure (already reported) the
    // board ends too, having written nothing.
    void OnOK() override;

private:
    QSlider* m_slider;
};
