/*
 * Lets the user pick one of four grades by radio button, the button ids being the grades 0 to 3. A
 * click stores the id in m_nGrade, and OnOK() records the matching letter for g_nChosen and closes
 * the board with the outcome.
 */
#include "rollcall/Scoring2.h"

#include "app/DialogUnits.h"
#include "app/Globals.h"
#include "rollcall/ScoreRecording.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace {
constexpr int kGradeCount = 4;
constexpr int kGradeLeft[kGradeCount] = {15, 60, 105, 150};
}  // namespace

CScoring2::CScoring2(QWidget* parent) : CScoringBoard(parent), m_grades(new QButtonGroup(this)) {
    for (int grade = 0; grade < kGradeCount; ++grade) {
        auto* button = new QRadioButton(GradeLetter(grade), this);
        button->setGeometry(DialogUnits::ToPixels(kGradeLeft[grade], 14, 20, 10));
        m_grades->addButton(button, grade);
    }
    connect(m_grades, &QButtonGroup::idClicked, this, [this](int grade) { m_nGrade = grade; });
}

bool CScoring2::OnInitDialog() {
    CScoringBoard::OnInitDialog();
    // m_nGrade must be 0 to 3 here, since button() returns null for an unknown id.
    m_grades->button(m_nGrade)->setChecked(true);
    m_grades->button(m_nGrade)->setFocus();
    return true;
}

void CScoring2::OnOK() {
    EndAfterRecording(ScoreRecording::RecordGrade(g_nChosen, GradeLetter(m_nGrade)));
}

QString CScoring2::GradeLetter(int grade) {
    // Grade 2 gives 'A' + 2 = 'C'; a grade outside 0 to 3 gives an empty string.
    if (grade < 0 || grade >= kGradeCount)
        return {};
    return QString(QLatin1Char(static_cast<char>('A' + grade)));
}
