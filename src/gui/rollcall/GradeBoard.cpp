/*
 * Offers four grades as radio buttons and records the chosen one for the drawn student. The button
 * ids, m_grade and the argument of GradeLetter() are the same index from 0 to 3, which becomes a
 * letter only for display and recording.
 */
#include "rollcall/GradeBoard.h"

#include "app/DialogUnits.h"
#include "roster/RosterStore.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace {
constexpr int kGradeCount = 4;
constexpr int kGradeLeft[kGradeCount] = {15, 60, 105, 150};
}  // namespace

GradeBoard::GradeBoard(RollCallController& rollCall, DrawnStudent student, QPoint openedAt,
                       QWidget* parent)
    : ScoringBoard(rollCall, std::move(student), openedAt, parent),
      m_grades(new QButtonGroup(this)) {
    for (int grade = 0; grade < kGradeCount; ++grade) {
        auto* button = new QRadioButton(GradeLetter(grade), this);
        button->setGeometry(DialogUnits::ToPixels(kGradeLeft[grade], 14, 20, 10));
        m_grades->addButton(button, grade);
    }
    connect(m_grades, &QButtonGroup::idClicked, this, [this](int grade) { m_grade = grade; });
}

bool GradeBoard::OnInitDialog() {
    ScoringBoard::OnInitDialog();
    // Checking a button in code emits no idClicked, so m_grade must already hold the index shown
    // here.
    m_grades->button(m_grade)->setChecked(true);
    m_grades->button(m_grade)->setFocus();
    return true;
}

void GradeBoard::OnOK() {
    EndAfterRecording(m_rollCall.Store().RecordGrade(m_student, GradeLetter(m_grade)));
}

QString GradeBoard::GradeLetter(int grade) {
    if (grade < 0 || grade >= kGradeCount)
        return {};
    // Index 2 gives 'A' + 2, the letter C.
    return QString(QLatin1Char(static_cast<char>('A' + grade)));
}
