#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

// What the minimal programs the whole-program figures are measured against show, and nothing
// more: one small frameless window that stays on top, as Kestova's floating window, and one tray
// icon.
class BaselineDoors {
public:
    BaselineDoors() : m_tray(QIcon(Picture())) {
        m_tray.show();
        m_window.setWindowTitle(QStringLiteral("baseline"));
        m_window.setFixedSize(64, 64);
        m_window.move(1850, 284);
        m_window.show();
    }

private:
    static QPixmap Picture() {
        QPixmap picture(64, 64);
        picture.fill(Qt::darkYellow);
        return picture;
    }

    QSystemTrayIcon m_tray;
    QWidget m_window{nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint};
};
