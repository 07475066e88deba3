/*
 * Filters a window's mouse events to turn a left-button press into a drag, offered first to the
 * window manager and otherwise done by moving the window. m_grab is set while a drag is pending or
 * done by hand, and m_movingByHand tells these two apart.
 */
#include "app/WindowDrag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

WindowDrag::WindowDrag(QWidget* window, Start start)
    : QObject(window), m_window(window), m_start(start) {
    window->installEventFilter(this);
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window)
        return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                return false;
            Press(*static_cast<QMouseEvent*>(event));
            return true;
        // Qt sends the second press of a double click as this event instead of a press, so OnPress
        // must start a drag here too.
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                return false;
            if (m_start == Start::OnPress) {
                Press(*static_cast<QMouseEvent*>(event));
                return true;
            }
            m_grab.reset();
            return false;
        case QEvent::MouseMove:
            return Move(*static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                return false;
            m_grab.reset();
            m_movingByHand = false;
            return true;
        default:
            return false;
    }
}

void WindowDrag::Press(const QMouseEvent& event) {
    m_movingByHand = false;
    m_grab.reset();
    if (m_start == Start::OnPress && StartSystemMove())
        return;
    // With the window at (100, 50) and the pointer at (130, 60) the grab is (30, 10); a pointer at
    // (150, 65) then puts the window at (120, 55).
    m_grab = event.globalPosition().toPoint() - m_window->pos();
    m_movingByHand = m_start == Start::OnPress;
}

bool WindowDrag::Move(const QMouseEvent& event) {
    if (!m_grab || !(event.buttons() & Qt::LeftButton))
        return false;
    const QPoint pointer = event.globalPosition().toPoint();
    if (!m_movingByHand) {
        // The window has not moved yet, so this difference is the distance travelled since the
        // press.
        if ((pointer - m_window->pos() - *m_grab).manhattanLength() <
            QApplication::startDragDistance())
            return true;
        if (StartSystemMove()) {
            m_grab.reset();
            return true;
        }
        // This move may be the only one: a busy program gets a whole drag as one motion.
        m_movingByHand = true;
    }
    m_window->move(pointer - *m_grab);
    return true;
}

bool WindowDrag::StartSystemMove() {
    // The handle is null until the window has a native window.
    QWindow* handle = m_window->windowHandle();
    return handle && handle->startSystemMove();
}
