#include "app/LiveDialog.h"

namespace LiveDialog {

void KeepOthersLive(QDialog& dialog) {
    // exec() makes a dialog without a modality application-modal; modal to its own (absent)
    // parent it blocks nothing else.
    dialog.setWindowModality(Qt::WindowModal);
}

bool RaiseIfOpen(const QPointer<QDialog>& open) {
    if (!open)
        return false;
    open->showNormal();
    open->raise();
    open->activateWindow();
    return true;
}

int Run(QDialog& dialog, QPointer<QDialog>& open) {
    open = &dialog;
    KeepOthersLive(dialog);
    return dialog.exec();
}

}  // namespace LiveDialog
