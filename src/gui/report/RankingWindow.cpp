/*
 * Reads the ranking text once, in the constructor, and rolls it in a CreditsView. m_ready is set
 * only after a good read, and both exec and setVisible test it, so a window whose read failed can
 * be constructed but not opened.
 */
#include "report/RankingWindow.h"

#include "app/DialogUnits.h"
#include "app/Fonts.h"
#include "app/RosterMessages.h"
#include "app/UserMessage.h"
#include "report/CreditsView.h"

#include <QKeyEvent>

namespace {

constexpr int kBackgroundBitmap = 142;
constexpr QChar kSeparator = u'|';

}  // namespace

RankingWindow::RankingWindow(const QString& caption, int creditsHeight,
                             const std::function<RosterResult<QString>()>& buildText,
                             QWidget* parent)
    : QDialog(parent), m_credits(new CreditsView(this)) {
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(Fonts::DialogFont());
    setFixedSize(DialogUnits::ToPixels(179, 325));
    m_credits->setGeometry(DialogUnits::ToPixels(7, 7, 165, creditsHeight));

    const RosterResult<QString> text = buildText();
    if (!text) {
        RosterMessages::Show(text.error);
        return;
    }
    m_rankingText = *text;
    m_ready = true;

    m_credits->SetBackgroundBitmap(kBackgroundBitmap);
    m_credits->LoadLines(m_rankingText, kSeparator);
    m_credits->SelectScrollPeriod(1, 0);
    m_credits->SetColorSlot(0, QColor(0, 0, 0));
    m_credits->SetSilverKey(true);
    m_credits->BeginScroll();
}

int RankingWindow::exec() {
    // Without this test exec would wait in its event loop for a dialog that setVisible refuses to
    // show.
    if (!m_ready)
        return QDialog::Rejected;
    return QDialog::exec();
}

void RankingWindow::setVisible(bool visible) {
    // Hiding is passed on in either state; only showing needs the text.
    if (visible && !m_ready)
        return;
    QDialog::setVisible(visible);
}

void RankingWindow::keyPressEvent(QKeyEvent* event) {
    // Key_Enter is the keypad's key. Other keys go on to QDialog, which rejects on Esc.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
