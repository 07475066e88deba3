#include "app/KestovaApp.h"

#include "app/AppController.h"
#include "app/AppIcon.h"
#include "app/AppVersion.h"
#include "app/FloatingWindow.h"
#include "app/MessageBoxSink.h"
#include "app/RosterMessages.h"
#include "app/UserMessage.h"
#include "config/ConfigFile.h"
#include "config/InterfaceLanguage.h"
#include "platform/DataHome.h"
#include "platform/SingleInstance.h"
#include "roster/ClassFolder.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QMetaObject>

#include <cstdio>

namespace {

// Said on the terminal, if any: the start did its work by handing over.
void TellHandedOver() {
    std::fprintf(stderr, "Kestova is already running in %s: handed over to it.\n",
                 qPrintable(QDir::currentPath()));
}

}  // namespace

KestovaApp::KestovaApp(int& argc, char** argv, StartOptions options)
    : QApplication(argc, argv), m_options(options) {
    setApplicationName(AppTitle());
    setApplicationVersion(AppVersion::Full());
    // Task bars find the program's icon and name through its desktop entry (kestova.desktop),
    // and group every window of it under that one entry.
    setDesktopFileName(QStringLiteral("kestova"));
    setWindowIcon(AppIcon());
    // The program lives in the tray: closing its last window must not end it.
    setQuitOnLastWindowClosed(false);
}

int KestovaApp::Run() {
    ApplyLanguage();
    ApplySkin(*this, kSkinFile);
    MessageBoxSink messageBoxes;
    ScopedMessageSink messages(&messageBoxes);

    const std::unique_ptr<SingleInstance> instance = ClaimFolder();
    if (!instance)
        return m_exitCode;

    AppController controller;
    // Requests of later starts take the hot key's road: queued, then the roll call.
    connect(instance.get(), &SingleInstance::RollCallRequested, &controller,
            &AppController::StartRollCall, Qt::QueuedConnection);
    connect(instance.get(), &SingleInstance::ClassRequested, &controller,
            &AppController::SwitchClass, Qt::QueuedConnection);
    connect(instance.get(), &SingleInstance::ActivateRequested, &controller, [&controller] {
        // Started again, perhaps because the floating window was closed: bring it back.
        if (FloatingWindow* floating = controller.Floater()) {
            floating->show();
            floating->raise();
        }
    });
    controller.StartWithClass(m_options.className);
    controller.Start();
    instance->Serve();
    if (m_options.rollCall)
        QMetaObject::invokeMethod(&controller, &AppController::StartRollCall, Qt::QueuedConnection);
    return exec();
}

std::unique_ptr<SingleInstance> KestovaApp::ClaimFolder() {
    const SingleInstance::Request request =
        m_options.rollCall ? SingleInstance::Request::RollCall : SingleInstance::Request::Activate;
    bool dataHome = m_options.dataHome;
    // A roll-call command bound to a desktop shortcut runs in whatever folder the desktop
    // chooses: it goes to the program of that folder when one runs there, and otherwise to the
    // one of the per-user folder, where the menu starts it.
    const QString& className = m_options.className;
    if (m_options.rollCall && !dataHome) {
        const bool knownHere = className.isEmpty() || ClassFolder::Exists(className);
        if (knownHere && SingleInstance::HandOverTo(QDir::currentPath(), request,
                                                    SingleInstance::kAnswerTimeoutMs, className)) {
            TellHandedOver();
            return nullptr;
        }
        dataHome = true;
    }
    if (dataHome) {
        QString error;
        if (!DataHome::Enter(&error)) {
            ShowErrorBox(error, QString());
            m_exitCode = 1;
            return nullptr;
        }
        ApplyLanguage();  // the Config.ini of this folder is the one that counts
    }

    if (!CheckClass())
        return nullptr;

    auto instance = std::make_unique<SingleInstance>(QDir::currentPath());
    switch (instance->ClaimOrHandOver(request, className)) {
        case SingleInstance::Claim::Claimed:
            return instance;
        case SingleInstance::Claim::HandedOver:
            TellHandedOver();
            return nullptr;
        case SingleInstance::Claim::NoAnswer:
            ShowErrorBox(instance->ErrorText(), QString());
            m_exitCode = 1;
            return nullptr;
        case SingleInstance::Claim::Unguarded:
            std::fprintf(stderr, "Kestova runs without its one-instance guard: %s\n",
                         qPrintable(instance->ErrorText()));
            return instance;
    }
    return instance;
}

bool KestovaApp::CheckClass() {
    const QString& name = m_options.className;
    if (name.isEmpty() || ClassFolder::Exists(name))
        return true;
    if (m_options.newClass) {
        const RosterStatus failure = ClassFolder::Create(name, ConfigFile().DatabasePassword());
        if (!failure)
            return true;
        std::fprintf(stderr, "kestova: %s\n", qPrintable(RosterMessages::Describe(*failure)));
    } else {
        std::fprintf(stderr, "kestova: unknown class '%s' in %s. Known classes: %s\n",
                     qPrintable(name), qPrintable(QDir::currentPath()),
                     qPrintable(ClassFolder::Names().join(QStringLiteral(", "))));
    }
    m_exitCode = 2;
    return false;
}

void KestovaApp::ApplyLanguage() {
    const InterfaceLanguage language =
        ChooseInterfaceLanguage(ConfigFile().Language(), QLocale::system().uiLanguages());
    removeTranslator(&m_english);
    removeTranslator(&m_qt);
    if (language == InterfaceLanguage::English && m_english.load(kEnglishCatalogue))
        installTranslator(&m_english);
    if (LoadQtCatalogue(m_qt, language))
        installTranslator(&m_qt);
}

bool KestovaApp::LoadQtCatalogue(QTranslator& translator, InterfaceLanguage language) {
    if (language != InterfaceLanguage::Chinese)
        return false;
    // The program's Chinese is the simplified one, whatever Chinese the desktop speaks.
    return translator.load(QStringLiteral("qtbase_zh_CN"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool KestovaApp::ApplySkin(QApplication& app, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString styleSheet = QString::fromUtf8(file.readAll());
    if (styleSheet.trimmed().isEmpty())
        return false;
    app.setStyleSheet(styleSheet);
    return true;
}
