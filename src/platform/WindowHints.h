#pragma once

class QWidget;

// Window-manager hints that Qt has no flag for.
namespace WindowHints {

// Keeps a top-level window off the task bar and the pager (_NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER). Call before the window is first shown; outside X11 it does nothing.
void KeepOffTaskbar(QWidget* window);

}  // namespace WindowHints
