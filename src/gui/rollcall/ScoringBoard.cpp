#include "rollcall/ScoringBoard.h"

#include "app/DialogUnits.h"
#include "app/Fonts.h"
#include "app/LiveDialog.h"
#include "app/RosterMessages.h"
#include "app/UserMessage.h"

#include <QPushButton>

namespace {
constexpr QSize kBoardSize(359, 95);
}

ScoringBoard::ScoringBoard(RollCallController& rollCall, DrawnStudent student, QPoint openedAt,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_rollCall(rollCall),
      m_student(std::move(student)),
      m_openedAt(openedAt) {
    // The panel that named the student has gone by now: the board keeps saying whom it scores.
    setWindowTitle(m_student.name.isEmpty() ? tr("打分板") : tr("打分板 — %1").arg(m_student.name));
    setFont(Fonts::DialogFont());
    auto* ok = new QPushButton(tr("确定"), this);
    ok->setGeometry(DialogUnits::ToPixels(192, 11, 36, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ScoringBoard::OnOK);
}

int ScoringBoard::DoModal() {
    // Called here and not in the constructor, where a derived override would not be reached yet.
    OnInitDialog();
    LiveDialog::KeepOthersLive(*this);
    return exec();
}

bool ScoringBoard::OnInitDialog() {
    // The board opens where the panel of this roll call opened, even if it was dragged since.
    move(m_openedAt);
    setFixedSize(kBoardSize);
    return true;
}

void ScoringBoard::done(int result) {
    // accept and reject both arrive here, so clearing the mark in this one place covers confirming
    // and dismissing alike.
    m_rollCall.SetOnScreen(false);
    QDialog::done(result);
}

void ScoringBoard::EndAfterRecording(const RosterStatus& failure) {
    if (!failure) {
        accept();
        return;
    }
    // The teacher learns whom the score did not reach, not only that something failed.
    RosterMessages::Show(tr("没有给%1（序号 %2）记下成绩：%3")
                             .arg(m_student.name)
                             .arg(m_student.sequence)
                             .arg(RosterMessages::Describe(*failure)),
                         *failure);
    reject();
}
