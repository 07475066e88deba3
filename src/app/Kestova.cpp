/*
 * Starts the application and runs its event loop. InitInstance applies the skin, builds the main
 * window and blocks in exec() until the program quits, and ExitInstance then hands back the code
 * that exec() returned.
 */
#include "app/Kestova.h"

#include "app/KestovaDlg.h"
#include "app/MessageBoxSink.h"
#include "app/UserMessage.h"

#include <QFile>

CKestovaApp::CKestovaApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(AppTitle());
    setApplicationVersion(QStringLiteral(KESTOVA_VERSION));
    // The program lives in the tray: closing its last window must not end it.
    setQuitOnLastWindowClosed(false);
}

bool CKestovaApp::InitInstance() {
    ApplySkin(*this, kSkinFile);
    MessageBoxSink messageBoxes;
    ScopedMessageSink messages(&messageBoxes);

    // The window is a local declared after the message sink, so it lives as long as exec() runs
    // and is destroyed before the sink.
    CKestovaDlg mainWindow;
    mainWindow.OnInitDialog();
    m_exitCode = exec();
    return false;
}

int CKestovaApp::ExitInstance() {
    return m_exitCode;
}

bool CKestovaApp::ApplySkin(QApplication& app, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString styleSheet = QString::fromUtf8(file.readAll());
    // A blank file counts as no skin and leaves the current style as it is.
    if (styleSheet.trimmed().isEmpty())
        return false;
    app.setStyleSheet(styleSheet);
    return true;
}
