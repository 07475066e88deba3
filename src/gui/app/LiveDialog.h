#pragma once

#include <QDialog>
#include <QPointer>

// Runs the program's windows so that none of them blocks the others: the tray icon, the floating
// window and the hot key stay live while a ranking, the settings or a roll call is on screen. A
// window already open is raised instead of being opened twice.
namespace LiveDialog {

// Marks dialog as modal to no other window: its own loop runs, the rest of the program answers.
void KeepOthersLive(QDialog& dialog);

// Raises the window open, if any; true when there was one.
bool RaiseIfOpen(const QPointer<QDialog>& open);

// Runs dialog until it closes, remembered in open meanwhile.
int Run(QDialog& dialog, QPointer<QDialog>& open);

}  // namespace LiveDialog
