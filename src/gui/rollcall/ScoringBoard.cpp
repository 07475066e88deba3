#include "rollcall/ScoringBoard.h"

#include "app/DialogUnits.h"
#include "app/Fonts.h"
#include "app/Globals.h"

#include <QPushButton>

namespace {
constexpr QSize kBoardSize(359, 95);
}

ScoringBoard::ScoringBoard(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("打分板"));
    setFont(Fonts::DialogFont());
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setGeometry(DialogUnits::ToPixels(192, 11, 36, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ScoringBoard::OnOK);
}

int ScoringBoard::DoModal() {
    OnInitDialog();
    return exec();
}

bool ScoringBoard::OnInitDialog() {
    // The board opens where the panel of this roll call opened, even if it was dragged since.
    move(g_nX, g_nY);
    setFixedSize(kBoardSize);
    return true;
}

void ScoringBoard::done(int result) {
    g_bRollCallOnScreen = false;
    QDialog::done(result);
}

void ScoringBoard::EndAfterRecording(bool recorded) {
    if (recorded)
        accept();
    else
        reject();
}
