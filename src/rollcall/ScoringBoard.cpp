/*
 * Provides the window, the OK button and the opening and closing steps that scoring boards share.
 * DoModal() runs OnInitDialog() before exec(), so position, size and initial choice are set before
 * the board appears.
 */
#include "rollcall/ScoringBoard.h"

#include "app/DialogUnits.h"
#include "app/Globals.h"
#include "app/WinFonts.h"

#include <QPushButton>

namespace {
constexpr QSize kBoardSize(359, 95);
}

CScoringBoard::CScoringBoard(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("打分板"));
    setFont(WinFonts::DialogFont());
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setGeometry(DialogUnits::ToPixels(192, 11, 36, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CScoringBoard::OnOK);
}

int CScoringBoard::DoModal() {
    OnInitDialog();
    return exec();
}

bool CScoringBoard::OnInitDialog() {
    // The board opens where the panel of this roll call opened, even if it was dragged since.
    move(g_nX, g_nY);
    setFixedSize(kBoardSize);
    return true;
}

// accept() and reject() both pass through here, so the flag is cleared whether or not a score was
// recorded.
void CScoringBoard::done(int result) {
    g_bRollCallOnScreen = false;
    QDialog::done(result);
}

void CScoringBoard::EndAfterRecording(bool recorded) {
    if (recorded)
        accept();
    else
        reject();
}
