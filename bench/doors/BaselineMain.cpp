// The floor for the whole-program figures: a Qt Widgets program that does the least Kestova's
// doors do, and nothing else.
#include "BaselineDoors.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const BaselineDoors doors;
    return app.exec();
}
