#pragma once

#include <QObject>
#include <QPoint>

#include <optional>

class QMouseEvent;
class QWidget;

// Lets the left button drag a frameless window. The window manager moves it as if its caption
// had been grabbed; where none can, the window follows the pointer itself. Watches the window's
// mouse events and keeps the left button's presses, moves and releases; the rest reach the window.
class WindowDrag : public QObject {
    Q_OBJECT

public:
    enum class Start {
        // At the press: a double click is two presses that grab the window.
        OnPress,
        // Once the pointer has really moved, so that the two clicks of a double click stay with
        // the window, which receives the double click.
        OnMotion,
    };

    // Becomes a child of window.
    WindowDrag(QWidget* window, Start start);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Press(const QMouseEvent& event);
    // Whether the move belonged to a drag.
    bool Move(const QMouseEvent& event);
    // Hands the drag to the window manager; false when there is none that can take it.
    bool StartSystemMove();

    QWidget* m_window;
    Start m_start;
    // Where the pointer holds the window, relative to its corner: from the press until the
    // window manager takes the drag over or the button is released.
    std::optional<QPoint> m_grab;
    bool m_movingByHand = false;
};
