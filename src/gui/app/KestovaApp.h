#pragma once

#include "app/CommandLine.h"
#include "config/InterfaceLanguage.h"

#include <QApplication>
#include <QString>
#include <QTranslator>

#include <memory>

class SingleInstance;

// The application object: skins the program, routes its messages to message boxes, and runs the
// application's controller for the whole life of the program.
class KestovaApp : public QApplication {
    Q_OBJECT

public:
    KestovaApp(int& argc, char** argv, StartOptions options = {});

    // Runs the whole program and returns its exit code: the event loop's, or why the start
    // ended early (handed over to the running instance, a folder or class that cannot be used).
    int Run();

    // Applies the style sheet in the file at path to every window of app. A missing or unreadable
    // skin changes nothing and returns false, silently: the program runs unskinned.
    static bool ApplySkin(QApplication& app, const QString& path);

    // The skin built into the program: a calm blue theme for its dialogs.
    static inline const QString kSkinFile = QStringLiteral(":/skin/BlueHorn.qss");
    // The English interface's catalogue, built into the program from translations/kestova_en.ts.
    static inline const QString kEnglishCatalogue = QStringLiteral(":/i18n/kestova_en.qm");
    // Loads Qt's own catalogue for language (the texts of its standard buttons and dialogs) from
    // Qt's translations folder into translator. Qt speaks English by itself: false for English,
    // and when the catalogue is not installed.
    static bool LoadQtCatalogue(QTranslator& translator, InterfaceLanguage language);

private:
    // Speaks the language that the working folder's Config.ini and the desktop choose: the
    // program's texts, and Qt's standard buttons and dialogs in the same language.
    void ApplyLanguage();
    // Settles the working folder and makes this process its one instance. Null when the start
    // was handed over to the running instance or cannot go on; the exit code is then set.
    std::unique_ptr<SingleInstance> ClaimFolder();
    // Whether the class this start was asked for is there in the working folder, creating it
    // for --new-class; otherwise says why on standard error and sets the exit status.
    bool CheckClass();

    StartOptions m_options;
    QTranslator m_english;
    QTranslator m_qt;
    // Why the start ended before the event loop: 0 when it was handed over.
    int m_exitCode = 0;
};
