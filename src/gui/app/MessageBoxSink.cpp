/*
 * Puts a message or question into a QMessageBox and waits for the answer. Show offers a single OK
 * button and, when there are details, a part to unfold; Ask adds the caller's buttons and returns
 * the index of the one clicked.
 */
#include "app/MessageBoxSink.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Warning:
            break;
    }
    return QMessageBox::Warning;
}

// Texts keep their Windows line breaks; Qt shows "\r\n" as two breaks.
QString Shown(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

}  // namespace

void MessageBoxSink::Show(const QString& caption, const QString& text, MessageIcon icon,
                          const QString& details) {
    QMessageBox box(BoxIcon(icon), caption, Shown(text), QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (!details.isEmpty())
        box.setDetailedText(Shown(details));
    box.exec();
}

int MessageBoxSink::Ask(const QString& caption, const QString& text, MessageIcon icon,
                        const QStringList& buttons, int cancel, int defaultButton) {
    QMessageBox box(BoxIcon(icon), caption, Shown(text));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    QList<QPushButton*> added;
    for (const QString& button : buttons)
        added << box.addButton(button, QMessageBox::ActionRole);
    // value() gives null for an index outside the list instead of failing, so defaultButton may
    // name no button.
    box.setDefaultButton(added.value(defaultButton));
    box.setEscapeButton(added.value(cancel));
    box.exec();
    // When no button of the list was clicked, indexOf gives -1 and the caller gets cancel.
    const int chosen = int(added.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
    return chosen < 0 ? cancel : chosen;
}
