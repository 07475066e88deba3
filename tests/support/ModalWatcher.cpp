#include "support/ModalWatcher.h"

#include <QApplication>

namespace {

// The windows waiting for the teacher: the active modal one or, with none, every window on
// screen, for the scoring board waits without being modal (so as to leave the keyboard alone).
QWidgetList Waiting() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal->isVisible() ? QWidgetList{modal} : QWidgetList{};
    QWidgetList shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            shown << window;
    }
    return shown;
}

}  // namespace

ModalWatcher::ModalWatcher(std::function<bool(QWidget*)> handle) : m_handle(std::move(handle)) {
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        // The handler may run a loop of its own: no second call meanwhile.
        m_timer.stop();
        for (QWidget* window : Waiting()) {
            m_done = m_handle(window);
            if (m_done)
                return;
        }
        m_timer.start();
    });
    m_timer.start();
}
