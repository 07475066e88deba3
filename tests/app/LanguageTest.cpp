/*
 * Tests which of two interface languages is chosen and what the English catalogue does to
 * messages. The first test writes a Config.ini for each case and passes its Language value, with
 * the desktop's language list, to ChooseInterfaceLanguage. The second describes the same refusal
 * before and after a translator is installed, so the wording changes while the class's identifying
 * name does not.
 */
#include "support/TestSupport.h"

#include "app/KestovaApp.h"
#include "app/RosterMessages.h"
#include "config/ConfigFile.h"
#include "config/InterfaceLanguage.h"
#include "roster/ClassFolder.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

constexpr InterfaceLanguage zh = InterfaceLanguage::Chinese;
constexpr InterfaceLanguage en = InterfaceLanguage::English;

struct LanguageCase {
    const char* desktop;     // the desktop's locale, as LANG or LANGUAGE name it
    const char* configured;  // the value of Config.ini's key Language; nullptr: no such key
    InterfaceLanguage expected;
};

// Installs a translator for the scope.
class ScopedTranslator {
public:
    explicit ScopedTranslator(QTranslator* translator) : m_translator(translator) {
        QCoreApplication::installTranslator(translator);
    }
    // Runs on early returns from a failed ASSERT as well, so the English texts do not leak into
    // later tests of the process.
    ~ScopedTranslator() { QCoreApplication::removeTranslator(m_translator); }
    ScopedTranslator(const ScopedTranslator&) = delete;
    ScopedTranslator& operator=(const ScopedTranslator&) = delete;

private:
    QTranslator* m_translator;
};

}  // namespace

// Only the exact values zh and en count: an empty value, fr, chinese and even zh_CN leave the
// choice to the desktop, where zh_CN and zh_TW give Chinese and the other locales here English.
TEST(LanguageTest, ConfigIniOverridesTheDesktopOnlyWithZhOrEn) {
    const LanguageCase cases[] = {
        {"zh_CN", nullptr, zh}, {"zh_TW", nullptr, zh},   {"en_US", nullptr, en},
        {"de_DE", nullptr, en}, {"C", nullptr, en},       {"zh_CN", "en", en},
        {"zh_TW", "en", en},    {"en_US", "zh", zh},      {"de_DE", "zh", zh},
        {"C", "zh", zh},        {"C", "en", en},          {"zh_CN", "", zh},
        {"zh_CN", "fr", zh},    {"en_US", "chinese", en}, {"de_DE", "zh_CN", en},
    };
    const ScopedWorkDir dir;
    const QString path = dir.FilePath(QStringLiteral("Config.ini"));
    for (const LanguageCase& c : cases) {
        QString file = QStringLiteral("[Kestova]\r\nhot_key=ctrl+alt+a\r\n");
        if (c.configured)
            file += QStringLiteral("Language=%1\r\n").arg(QString::fromUtf8(c.configured));
        WriteTextFile(path, file);
        const QStringList desktop = QLocale(QString::fromUtf8(c.desktop)).uiLanguages();
        EXPECT_EQ(ChooseInterfaceLanguage(ConfigFile(path).Language(), desktop), c.expected)
            << "desktop " << c.desktop << " (" << desktop.join(u' ').toStdString()
            << "), Language=" << (c.configured ? c.configured : "(missing)");
    }
}

TEST(LanguageTest, RosterErrorsComeOutInEnglishUnderTheEnglishCatalogue) {
    const RosterError refusal = *ClassFolder::RefuseName(QStringLiteral(".hidden"));
    // With no translator installed the text is the Chinese source string.
    EXPECT_EQ(RosterMessages::Describe(refusal), QStringLiteral("班级名称不能以“.”开头。"));
    QTranslator english;
    ASSERT_TRUE(english.load(KestovaApp::kEnglishCatalogue));
    // Declared after english, so it is destroyed first and the translator is uninstalled while it
    // still exists.
    const ScopedTranslator installed(&english);
    EXPECT_EQ(RosterMessages::Describe(refusal),
              QStringLiteral("A class name cannot start with “.”."));
    EXPECT_EQ(RosterMessages::ClassDisplayName(ClassFolder::DefaultName()),
              QStringLiteral("Default class"));
    // The name that identifies the class on the command line does not change with the language.
    EXPECT_EQ(ClassFolder::DefaultName(), QStringLiteral("默认班级"));
}
