/*
 * Shows a ranking text as scrolling credits in a window of fixed size. The constructor calls
 * buildText and starts the scrolling; on a CDbError it shows the error and returns before m_ready
 * is set, and exec() and setVisible() then refuse to open the window. ReadRows() runs a statement
 * on the shared recordset and passes each row to a callback.
 */
#include "report/RankingDialog.h"

#include "app/DialogUnits.h"
#include "app/Globals.h"
#include "app/UserMessage.h"
#include "app/WinFonts.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/DbRecordset.h"
#include "report/CCreditStatic.h"

#include <QKeyEvent>

namespace {

constexpr int kBackgroundBitmap = 142;
constexpr QChar kSeparator = u'|';

}  // namespace

CRankingDialog::CRankingDialog(const QString& caption, int creditsHeight,
                               const std::function<QString()>& buildText, QWidget* parent)
    : QDialog(parent), m_credits(new CCreditStatic(this)) {
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(WinFonts::DialogFont());
    setFixedSize(DialogUnits::ToPixels(179, 325));
    m_credits->setGeometry(DialogUnits::ToPixels(7, 7, 165, creditsHeight));

    try {
        m_rankingText = buildText();
    } catch (const CDbError& error) {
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

int CRankingDialog::exec() {
    if (!m_ready)
        return QDialog::Rejected;
    return QDialog::exec();
}

void CRankingDialog::setVisible(bool visible) {
    // Only showing is blocked; a request to hide still reaches QDialog.
    if (visible && !m_ready)
        return;
    QDialog::setVisible(visible);
}

// The shared recordset stays open while readRow runs, so readRow must not use it for another query
// or move it; the loop does the moving.
void CRankingDialog::ReadRows(const QString& statement,
                              const std::function<void(const CDbRecordset&)>& readRow) {
    CDbRecordset& recordset = SharedRecordset();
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

void CRankingDialog::keyPressEvent(QKeyEvent* event) {
    // Return is the main key and Enter the one on the keypad. Other keys, Escape among them, keep
    // QDialog's handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
