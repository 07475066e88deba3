// The floor for the whole-program figures: a Qt Widgets program that does the least Kestova's
// doors do, one small frameless window that stays on top and one tray icon, and nothing else.
#include <QApplication>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QPixmap picture(64, 64);
    picture.fill(Qt::darkYellow);

    QSystemTrayIcon tray{QIcon(picture)};
    tray.show();

    QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setWindowTitle(QStringLiteral("baseline"));
    window.setFixedSize(64, 64);
    window.move(1850, 284);
    window.show();
    return app.exec();
}
