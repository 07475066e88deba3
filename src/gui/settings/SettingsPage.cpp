#include "settings/SettingsPage.h"

#include "app/Fonts.h"
#include "app/RosterMessages.h"
#include "app/UserMessage.h"
#include "roster/RosterStore.h"

#include <QKeyEvent>
#include <QPushButton>

// Set here, not inherited from the window: a page measures its contents (the grid's columns)
// while it is built, before it joins the window.
SettingsPage::SettingsPage(QWidget* parent) : QWidget(parent) {
    setFont(Fonts::DialogFont());
}

void SettingsPage::OnCancel() {
    Q_EMIT CloseRequested();
}

QPushButton* SettingsPage::AddButton(const QString& text, int x, int y, int width, int height) {
    auto* button = Place(new QPushButton(text, this), x, y, width, height);
    // The page decides what Enter does; the dialog must not move its default between pages.
    button->setAutoDefault(false);
    return button;
}

void SettingsPage::SetDefaultButton(QPushButton* button) {
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, [this] { OnOK(); });
}

void SettingsPage::SetCancelButton(QPushButton* button) {
    connect(button, &QPushButton::clicked, this, [this] { OnCancel(); });
}

void SettingsPage::ShowWriteFailure(const QString& failed, const RosterError& error,
                                    const QString& unchanged) {
    const QString outcome =
        error.rollbackFailure.isEmpty()
            ? unchanged
            : tr("如果名单不对，请在 设置 → 编辑名单 → 恢复备份… 中恢复最新的备份。");
    RosterMessages::Show(
        tr("%1：%2\r\n\r\n%3").arg(failed, RosterMessages::Describe(error), outcome), error);
}

void SettingsPage::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter on a focused button presses that button, elsewhere the default one.
            if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
                button->click();
            else
                OnOK();
            break;
        case Qt::Key_Escape:
            OnCancel();
            break;
        default:
            QWidget::keyPressEvent(event);
    }
}
