#include "report/RankingWindow.h"

#include "app/DialogUnits.h"
#include "app/Fonts.h"
#include "app/Globals.h"
#include "app/UserMessage.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/DbRecordset.h"
#include "report/CreditsView.h"

#include <QKeyEvent>

namespace {

constexpr int kBackgroundBitmap = 142;
constexpr QChar kSeparator = u'|';

}  // namespace

RankingWindow::RankingWindow(const QString& caption, int creditsHeight,
                             const std::function<QString()>& buildText, QWidget* parent)
    : QDialog(parent), m_credits(new CreditsView(this)) {
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(Fonts::DialogFont());
    setFixedSize(DialogUnits::ToPixels(179, 325));
    m_credits->setGeometry(DialogUnits::ToPixels(7, 7, 165, creditsHeight));

    try {
        m_rankingText = buildText();
    } catch (const DbError& error) {
        ShowErrorBox(error.Description());
        return;
    }
    m_ready = true;

    m_credits->SetBackgroundBitmap(kBackgroundBitmap);
    m_credits->LoadLines(m_rankingText, kSeparator);
    m_credits->SelectScrollPeriod(1, 0);
    m_credits->SetColorSlot(0, QColor(0, 0, 0));
    m_credits->SetSilverKey(true);
    m_credits->BeginScroll();
}

int RankingWindow::exec() {
    if (!m_ready)
        return QDialog::Rejected;
    return QDialog::exec();
}

void RankingWindow::setVisible(bool visible) {
    if (visible && !m_ready)
        return;
    QDialog::setVisible(visible);
}

void RankingWindow::ReadRows(const QString& statement,
                             const std::function<void(const DbRecordset&)>& readRow) {
    DbRecordset& recordset = SharedRecordset();
    recordset.Open(statement, SharedConnection(), adOpenStatic, adLockOptimistic, adCmdText);
    try {
        while (!recordset.IsEOF()) {
            readRow(recordset);
            recordset.MoveNext();
        }
    } catch (...) {
        // Leave the shared recordset free for the next window.
        recordset.Close();
        throw;
    }
    recordset.Close();
}

void RankingWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
