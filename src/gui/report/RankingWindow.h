#pragma once

#include <QDialog>
#include <QString>

#include "roster/RosterStore.h"

#include <functional>

class CreditsView;
class QKeyEvent;

// The frame both ranking windows share: a fixed-size dialog with a close box whose one control
// rolls the ranking text read from the roster when the window is made. Esc and Enter close it.
// When the roster cannot be read the error is shown and the window never opens.
class RankingWindow : public QDialog {
    Q_OBJECT

public:
    int exec() override;
    void setVisible(bool visible) override;

    bool IsReady() const { return m_ready; }
    const QString& RankingText() const { return m_rankingText; }

protected:
    // creditsHeight is the height of the roll in dialog units.
    RankingWindow(const QString& caption, int creditsHeight,
                  const std::function<RosterResult<QString>()>& buildText, QWidget* parent);

    void keyPressEvent(QKeyEvent* event) override;

private:
    CreditsView* m_credits;
    QString m_rankingText;
    bool m_ready = false;
};
