#pragma once

#include "rollcall/ScoringBoard.h"

#include <QString>

class QButtonGroup;

// The grade scoring board: grades A, B, C and D for the drawn student.
class GradeBoard : public ScoringBoard {
    Q_OBJECT

public:
    GradeBoard(RollCallController& rollCall, DrawnStudent student, QPoint openedAt,
               QWidget* parent = nullptr);

    // Places the board where the roll-call panel opened; B is chosen.
    bool OnInitDialog() override;
    // Records the chosen grade and ends the board; after a failure (shown) the
    // board ends too, having written nothing.
    void OnOK() override;

    // "A" to "D" for 0 to 3, empty for any other index.
    static QString GradeLetter(int grade);

    int Grade() const { return m_grade; }

protected:
    // A to D, in either case, choose that grade.
    bool ChooseByKey(int key) override;

private:
    QButtonGroup* m_grades;
    int m_grade = 1;
};
