#pragma once

#include <QString>
#include <QStringList>

// The language the windows speak. Chinese is the program's own: its texts are written in it, so
// it needs no catalogue; English comes from the catalogue built into the program.
enum class InterfaceLanguage { Chinese, English };

// Config.ini's key Language when it says "zh" or "en"; otherwise the desktop's first interface
// language (QLocale::system().uiLanguages(), which Qt takes from LANGUAGE, LC_ALL, LC_MESSAGES
// or LANG): Chinese for any "zh", English for every other language and for none.
InterfaceLanguage ChooseInterfaceLanguage(const QString& configured,
                                          const QStringList& desktopLanguages);
