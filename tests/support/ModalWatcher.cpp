#include "support/ModalWatcher.h"

#include <QApplication>

ModalWatcher::ModalWatcher(std::function<bool(QWidget*)> handle) : m_handle(std::move(handle)) {
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // The handler may run a loop of its own: no second call meanwhile.
        m_timer.stop();
        m_done = m_handle(modal);
        if (!m_done)
            m_timer.start();
    });
    m_timer.start();
}
