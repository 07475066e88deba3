#include "rollcall/ScoringBoard.h"

#include "app/DialogUnits.h"
#include "app/Fonts.h"
#include "app/RosterMessages.h"
#include "app/UserMessage.h"

#include <QEventLoop>
#include <QKeyEvent>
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
    // The slides or the call keep the keyboard until the teacher clicks the board.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(Fonts::DialogFont());
    auto* ok = new QPushButton(tr("确定"), this);
    ok->setGeometry(DialogUnits::ToPixels(192, 11, 36, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ScoringBoard::OnOK);
}

int ScoringBoard::DoModal() {
    OnInitDialog();
    // Qt activates a modal window when it is shown, taking the keyboard from the slides. The board
    // blocks no other window anyway, so it is an ordinary window waited for by a loop of its own.
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    loop.exec(QEventLoop::DialogExec);
    return result();
}

bool ScoringBoard::OnInitDialog() {
    // The board opens where the panel of this roll call opened, even if it was dragged since.
    move(m_openedAt);
    setFixedSize(kBoardSize);
    return true;
}

void ScoringBoard::done(int result) {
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

void ScoringBoard::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (!ChooseByKey(event->key()))
        QDialog::keyPressEvent(event);
}
