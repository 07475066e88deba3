/*
 * Lets the teacher pick a whole score from 0 to 10 on a slider and stores it for the drawn
 * student. The constructor only builds the widgets; the range and starting value come from
 * OnInitDialog, which the base class's DoModal runs before exec.
 */
#include "rollcall/TenPointBoard.h"

#include "app/DialogUnits.h"
#include "roster/RosterStore.h"

#include <QLabel>
#include <QSlider>

TenPointBoard::TenPointBoard(RollCallController& rollCall, DrawnStudent student, QPoint openedAt,
                             QWidget* parent)
    : ScoringBoard(rollCall, std::move(student), openedAt, parent), m_slider(new QSlider(this)) {
    m_slider->setOrientation(Qt::Horizontal);
    m_slider->setTickPosition(QSlider::NoTicks);
    m_slider->setGeometry(DialogUnits::ToPixels(7, 9, 172, 9));
    auto* scale = new QLabel(QStringLiteral(" 0   1   2   3   4   5   6   7   8   9   10"), this);
    scale->setGeometry(DialogUnits::ToPixels(7, 19, 175, 14));
    m_slider->setFocus();
}

bool TenPointBoard::OnInitDialog() {
    ScoringBoard::OnInitDialog();
    m_slider->setRange(0, 10);
    m_slider->setTickInterval(1);
    // A click beside the handle moves it by two, as a track bar of this range pages.
    m_slider->setPageStep(2);
    m_slider->setValue(5);
    return true;
}

void TenPointBoard::OnOK() {
    // EndAfterRecording closes the board either way: accepted on success, rejected after showing a
    // failure.
    EndAfterRecording(m_rollCall.Store().RecordPoints(m_student, m_slider->value()));
}
