/*
 * Drives the general settings page through its widgets and compares four outcomes: the controls'
 * state, the configuration in memory, the keys in the config file and the messages shown. A test
 * creates a SettingsEnvironment, puts settings into its configuration and then constructs
 * GeneralPage, because the page fills its controls on construction. Edits then go through controls
 * found by object name or button text, and 确定 saves them. The tests separate two kinds of control:
 * most wait for 确定, while scoring changes the configuration in memory at once and the desktop
 * shortcut box changes the desktop and its config key at once.
 */
#include "settings/SettingsTestSupport.h"

#include "app/DesktopHotKeyHelp.h"
#include "platform/RollCallShortcut.h"
#include "settings/GeneralPage.h"
#include "support/FakeCustomKeybindings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Compared as a whole string, line breaks and indent included, so any change to the page's wording
// has to be made here too. The unwritable-file test also uses it as the text that must not appear.
const QString kSuccess =
    QStringLiteral("设置成功！\r\n\r\n如果修改了全局热键，\r\n        请重启程序！");

// Searches the whole widget tree by object name and gives null when nothing matches. Most callers
// dereference the result directly, so renaming a control in the page crashes the test here instead
// of failing an expectation.
QCheckBox* Box(QWidget& page, const char* name) {
    return page.findChild<QCheckBox*>(QString::fromLatin1(name));
}

// Same null result as Box when the name or the widget type does not match.
QLineEdit* Edit(QWidget& page, const char* name) {
    return page.findChild<QLineEdit*>(QString::fromLatin1(name));
}

// Looks at every radio button under the page, not at one group, and returns the text of the first
// checked one, or an empty string if none is checked. Should a second radio group have a checked
// button as well, the scoring group has to come first in child order for this to answer correctly.
QString CheckedScoring(QWidget& page) {
    for (QRadioButton* radio : page.findChildren<QRadioButton*>()) {
        if (radio->isChecked())
            return radio->text();
    }
    return {};
}

// The part of the configuration that most cases vary. timeLive is the switch delay in seconds.
// scoring is a plain int so that a case can hold a number with no scoring choice of its own, such
// as 9.
struct Settings {
    QString hotKey;
    int timeLive;
    int scoring;
    bool openStart;
};

// Changes the configuration in memory and leaves the file alone; the opening test depends on that
// when it expects no keys at all. Call it before constructing the page, which would otherwise show
// the earlier values. Draw mode, draw count and reading aloud keep the environment's own starting
// values.
void Apply(SettingsEnvironment& environment, const Settings& settings) {
    environment.App().config.SetHotKey(settings.hotKey);
    environment.App().config.SetSwitchDelay(settings.timeLive);
    environment.App().config.SetScoring(static_cast<ScoringMode>(settings.scoring));
    environment.App().config.SetOpenStart(settings.openStart);
}

// Settings to load and the controls expected from them. The two flags also decide which fields are
// enabled: the letter field follows customHotKey, and the delay field is the opposite of
// fixedDelay.
struct OpeningCase {
    const char* label;
    Settings settings;
    bool customHotKey;
    const char* letter;
    bool fixedDelay;
    const char* delay;
    const char* scoring;
};

TEST(GeneralPage, OpensWithTheProcessWideSettings) {
    // The default hot key is recognised with a small or a capital last letter, and both show "A"
    // with the custom box unchecked. The rest is case-sensitive, so "CTRL+ALT+A" counts as custom
    // although it shows the same letter. A delay of exactly 5 checks the fixed box; 7, 60 and even
    // the out-of-range 0 leave it unchecked and appear as stored.
    const OpeningCase cases[] = {
        {"defaults", {"ctrl+alt+a", 5, 1, false}, false, "A", true, "5", "以10分制打分"},
        {"capital letter of the default",
         {"ctrl+alt+A", 7, 2, true},
         false,
         "A",
         false,
         "7",
         "以ABCD等级制打分"},
        {"default all in capitals counts as custom (case-sensitive)",
         {"CTRL+ALT+A", 5, 2, false},
         true,
         "A",
         true,
         "5",
         "以ABCD等级制打分"},
        {"letter shown in its case",
         {"ctrl+alt+b", 5, 2, false},
         true,
         "b",
         true,
         "5",
         "以ABCD等级制打分"},
        {"no hot key loaded", {"", 5, 2, false}, true, "", true, "5", "以ABCD等级制打分"},
        {"custom letter keeps its case",
         {"ctrl+alt+q", 60, 0, false},
         true,
         "q",
         false,
         "60",
         "不使用打分板"},
        {"other scoring value shows grades",
         {"ctrl+alt+Z", 5, 9, false},
         true,
         "Z",
         true,
         "5",
         "以ABCD等级制打分"},
        {"delay outside 1..60 shown as stored",
         {"ctrl+alt+a", 0, 1, true},
         false,
         "A",
         false,
         "0",
         "以10分制打分"},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.label);
        SettingsEnvironment environment;
        Apply(environment, c.settings);
        GeneralPage page(environment.App().config, environment.App().speaker);
        EXPECT_EQ(Box(page, "autostart")->isChecked(), c.settings.openStart);
        EXPECT_EQ(Box(page, "customHotKey")->isChecked(), c.customHotKey);
        EXPECT_EQ(Edit(page, "hotKeyLetter")->text(), QString::fromUtf8(c.letter));
        EXPECT_EQ(Edit(page, "hotKeyLetter")->isEnabled(), c.customHotKey);
        EXPECT_EQ(Box(page, "fixedDelay")->isChecked(), c.fixedDelay);
        EXPECT_EQ(Edit(page, "delay")->text(), QString::fromUtf8(c.delay));
        EXPECT_EQ(Edit(page, "delay")->isEnabled(), !c.fixedDelay);
        EXPECT_EQ(CheckedScoring(page), QString::fromUtf8(c.scoring));
        // Showing is separate from storing: with scoring 9 the page checks the grades button, yet
        // the configuration must still hold 9 and not be corrected to 2.
        EXPECT_EQ(static_cast<int>(environment.App().config.Current().scoring), c.settings.scoring)
            << "opening the page changes no setting";
        EXPECT_TRUE(environment.ConfigKeys().isEmpty()) << "opening the page writes nothing";
    }
}

// One run of opening, editing and pressing 确定. The expected keys describe the file, while
// expectedHotKey and expectedTimeLive describe the configuration in memory; they are separate
// because a refused save must leave memory at the old values.
struct OkCase {
    const char* label;
    Settings settings;
    // Runs on the open page just before 确定 is clicked, so it stands for what the user does. An
    // empty lambda saves the page as it opened.
    std::function<void(GeneralPage&)> edit;
    QMap<QString, QString> expectedKeys;  // the whole section; empty: no file at all
    QString expectedMessage;
    QString expectedHotKey;
    int expectedTimeLive;
};

TEST(GeneralPage, OkWritesExactlyTheExpectedKeys) {
    // With these values the page opens with the custom box unchecked and the fixed delay box
    // checked, so the first click on either one turns custom entry on.
    const Settings defaults{QStringLiteral("ctrl+alt+a"), 5, 2, false};
    // Builds the full set of six keys that a successful save writes. The last two default to "0",
    // so only the cases about draw mode and reading aloud pass them. DrawCount is left out because
    // none of these cases changes the count, and the comparison is on the whole map, so an extra
    // key fails the test.
    const auto keys = [](const char* openStart, const char* hotKey, const char* timeLive,
                         const char* scoring, const char* drawMode = "0", const char* speak = "0") {
        return QMap<QString, QString>{{QStringLiteral("open_start"), QString::fromUtf8(openStart)},
                                      {QStringLiteral("hot_key"), QString::fromUtf8(hotKey)},
                                      {QStringLiteral("time_live"), QString::fromUtf8(timeLive)},
                                      {QStringLiteral("Scoring"), QString::fromUtf8(scoring)},
                                      {QStringLiteral("DrawMode"), QString::fromUtf8(drawMode)},
                                      {QStringLiteral("Speak"), QString::fromUtf8(speak)}};
    };
    // Read together, the failing cases fix the order of work inside 确定. A bad delay leaves no file
    // at all, so the delay is checked before the first write. A missing letter leaves open_start
    // alone in the file, so that key is written before the hot key is checked, and nothing after
    // it follows.
    const OkCase cases[] = {
        {"unchanged", defaults, [](GeneralPage&) {}, keys("0", "ctrl+alt+a", "5", "2"), kSuccess,
         "ctrl+alt+a", 5},
        {"letter ignored while the custom box is unchecked", defaults,
         [](GeneralPage& page) { Edit(page, "hotKeyLetter")->setText(QStringLiteral("x")); },
         keys("0", "ctrl+alt+a", "5", "2"), kSuccess, "ctrl+alt+a", 5},
        {"custom letter stored as typed", defaults,
         [](GeneralPage& page) {
             Box(page, "customHotKey")->click();
             Edit(page, "hotKeyLetter")->setText(QStringLiteral("Q"));
         },
         keys("0", "ctrl+alt+Q", "5", "2"), kSuccess, "ctrl+alt+Q", 5},
        {"a space letter is removed", defaults,
         [](GeneralPage& page) {
             Box(page, "customHotKey")->click();
             Edit(page, "hotKeyLetter")->setText(QStringLiteral(" "));
         },
         keys("0", "ctrl+alt+", "5", "2"), kSuccess, "ctrl+alt+", 5},
        {"custom box with no letter: only open_start",
         defaults,
         [](GeneralPage& page) {
             // Clearing the field after the click makes the letter empty while the custom box is
             // checked, which is the combination that is refused. The message names the hot key
             // and memory keeps "ctrl+alt+a".
             Box(page, "customHotKey")->click();
             Edit(page, "hotKeyLetter")->clear();
         },
         {{QStringLiteral("open_start"), QStringLiteral("0")}},
         QStringLiteral("定义热键错误！"),
         "ctrl+alt+a",
         5},
        {"delay in range", defaults,
         [](GeneralPage& page) {
             // The box starts checked because the delay is 5, so this click unchecks it and makes
             // the field count. Spaces around the number are accepted: " 12 " is stored as 12.
             Box(page, "fixedDelay")->click();
             Edit(page, "delay")->setText(QStringLiteral(" 12 "));
         },
         keys("0", "ctrl+alt+a", "12", "2"), kSuccess, "ctrl+alt+a", 12},
        {"fixed delay stores 5 whatever the field holds",
         {QStringLiteral("ctrl+alt+a"), 9, 2, true},
         [](GeneralPage& page) {
             // A loaded delay of 9 opens with the box unchecked. The text is changed first and the
             // box checked afterwards, so 33 is still in the field when 确定 runs, and 5 has to win
             // over both 33 and 9.
             Edit(page, "delay")->setText(QStringLiteral("33"));
             Box(page, "fixedDelay")->click();
         },
         keys("1", "ctrl+alt+a", "5", "2"),
         kSuccess,
         "ctrl+alt+a",
         5},
        {"fixed delay ignores a field that is not a number", defaults,
         [](GeneralPage& page) { Edit(page, "delay")->setText(QStringLiteral("abc")); },
         keys("0", "ctrl+alt+a", "5", "2"), kSuccess, "ctrl+alt+a", 5},
        {"delay not an integer: nothing written",
         defaults,
         [](GeneralPage& page) {
             // The field must be an integer as a whole; "7x" is not read as 7. Without this click
             // the box would stay checked and the text would be ignored, as in the "abc" case
             // above.
             Box(page, "fixedDelay")->click();
             Edit(page, "delay")->setText(QStringLiteral("7x"));
         },
         {},
         QStringLiteral("请键入一个整数。"),
         "ctrl+alt+a",
         5},
        {"delay empty: nothing written",
         defaults,
         [](GeneralPage& page) {
             Box(page, "fixedDelay")->click();
             Edit(page, "delay")->clear();
         },
         {},
         QStringLiteral("请键入一个整数。"),
         "ctrl+alt+a",
         5},
        {"delay 0: nothing written",
         defaults,
         [](GeneralPage& page) {
             // 0 does parse as an integer, so it gets the range message and not the one about
             // typing an integer. The case with 61 needs no edit: a stored 61 opens with the fixed
             // box unchecked, and pressing 确定 then checks the loaded value itself.
             Box(page, "fixedDelay")->click();
             Edit(page, "delay")->setText(QStringLiteral("0"));
         },
         {},
         QStringLiteral("“请填入一个在1和60之间的整数。”"),
         "ctrl+alt+a",
         5},
        {"delay 61 stored before: nothing written",
         {QStringLiteral("ctrl+alt+a"), 61, 2, false},
         [](GeneralPage&) {},
         {},
         QStringLiteral("“请填入一个在1和60之间的整数。”"),
         "ctrl+alt+a",
         61},
        {"scoring click is written by OK", defaults,
         [](GeneralPage& page) { FindButton(&page, QStringLiteral("不使用打分板"))->click(); },
         keys("0", "ctrl+alt+a", "5", "0"), kSuccess, "ctrl+alt+a", 5},
        {"rounds are written by OK", defaults,
         [](GeneralPage& page) { FindButton(&page, QStringLiteral("每轮不重复"))->click(); },
         keys("0", "ctrl+alt+a", "5", "2", "1"), kSuccess, "ctrl+alt+a", 5},
        {"back to plain draws", defaults,
         [](GeneralPage& page) {
             // Both clicks come before 确定, so just the last choice counts and DrawMode ends as
             // "0".
             FindButton(&page, QStringLiteral("每轮不重复"))->click();
             FindButton(&page, QStringLiteral("完全随机"))->click();
         },
         keys("0", "ctrl+alt+a", "5", "2", "0"), kSuccess, "ctrl+alt+a", 5},
        {"reading aloud is written by OK", defaults,
         [](GeneralPage& page) { Box(page, "speakName")->click(); },
         keys("0", "ctrl+alt+a", "5", "2", "0", "1"), kSuccess, "ctrl+alt+a", 5},
    };
    for (const OkCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Created anew for each case, so neither keys in the file nor recorded messages carry over
        // from the case before.
        SettingsEnvironment environment;
        Apply(environment, c.settings);
        GeneralPage page(environment.App().config, environment.App().speaker);
        c.edit(page);
        FindButton(&page, QStringLiteral("确定"))->click();
        // Compares the whole section, which catches missing and surplus keys alike. For the
        // refused delays the expected map is empty.
        EXPECT_EQ(environment.ConfigKeys(), c.expectedKeys);
        // Exactly one message per click: a refused save must not be followed by the success text.
        EXPECT_EQ(environment.Messages().Texts(), QStringList{c.expectedMessage});
        EXPECT_EQ(environment.App().config.Current().hotKey, c.expectedHotKey);
        EXPECT_EQ(environment.App().config.Current().switchDelaySeconds, c.expectedTimeLive);
    }
}

// Draw mode waits for 确定, unlike scoring. The click on 完全随机 leaves the configuration at Rounds,
// and the save then moves it to Random.
TEST(GeneralPage, DrawModeOpensAsLoadedAndChangesOnlyOnOk) {
    SettingsEnvironment environment;
    Apply(environment, {QStringLiteral("ctrl+alt+a"), 5, 2, false});
    environment.App().config.SetDrawMode(DrawMode::Rounds);
    GeneralPage page(environment.App().config, environment.App().speaker);
    EXPECT_TRUE(FindButton(&page, QStringLiteral("每轮不重复"))->isChecked());
    EXPECT_FALSE(FindButton(&page, QStringLiteral("完全随机"))->isChecked());
    FindButton(&page, QStringLiteral("完全随机"))->click();
    EXPECT_EQ(environment.App().config.Current().drawMode, DrawMode::Rounds);
    FindButton(&page, QStringLiteral("确定"))->click();
    EXPECT_EQ(environment.App().config.Current().drawMode, DrawMode::Random);
}

TEST(GeneralPage, LeastCalledAndTheDrawCountAreWrittenAndTheCountOnlyWhenChanged) {
    // The count is written when it differs from the loaded one, not when it differs from 1:
    // loading 4 and keeping 4 writes nothing, while going from 4 back to 1 writes "1".
    const struct {
        const char* label;
        int loadedCount;
        int chosenCount;
        const char* written;  // DrawCount in the file afterwards; nullptr: not written
    } cases[] = {
        {"one as before", 1, 1, nullptr},
        {"three", 1, 3, "3"},
        {"a loaded count kept", 4, 4, nullptr},
        {"back to one", 4, 1, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SettingsEnvironment environment;
        Apply(environment, {QStringLiteral("ctrl+alt+a"), 5, 2, false});
        // Sets the count in memory only, so the file has no DrawCount beforehand and finding none
        // afterwards shows that 确定 did not write it.
        environment.App().config.SetDrawCount(c.loadedCount);
        GeneralPage page(environment.App().config, environment.App().speaker);
        auto* count = page.findChild<QSpinBox*>(QStringLiteral("drawCount"));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->value(), c.loadedCount);
        // The upper limit is part of what the page promises; setValue would silently clamp a
        // larger choice to it.
        EXPECT_EQ(count->maximum(), 10);
        count->setValue(c.chosenCount);
        // Changing the draw mode as well gives the save something to write in every case. DrawMode
        // "2" then proves that the save ran even where DrawCount is expected to be absent.
        FindButton(&page, QStringLiteral("少点优先"))->click();
        FindButton(&page, QStringLiteral("确定"))->click();
        const QMap<QString, QString> keys = environment.ConfigKeys();
        EXPECT_EQ(keys.value(QStringLiteral("DrawMode")), QStringLiteral("2"));
        if (c.written) {
            EXPECT_EQ(keys.value(QStringLiteral("DrawCount")), QString::fromUtf8(c.written));
        } else {
            EXPECT_FALSE(keys.contains(QStringLiteral("DrawCount")));
        }
        EXPECT_EQ(environment.App().config.Current().drawMode, DrawMode::LeastCalled);
        EXPECT_EQ(environment.App().config.Current().DrawCount(), c.chosenCount);
    }
}

// The speaker reports its state while the page is open, and the box has to follow each report. The
// setting is switched on beforehand so that a page that unchecked the box on greying it would be
// noticed.
TEST(GeneralPage, ReadingAloudIsGreyedWithTheReasonWhileTheSpeakerCannotSpeak) {
    SettingsEnvironment environment;
    FakeNameSpeaker& speaker = environment.App().speaker;
    environment.App().config.SetSpeakName(true);
    GeneralPage page(environment.App().config, speaker);
    QCheckBox* box = Box(page, "speakName");
    EXPECT_EQ(speaker.Prepared(), 1) << "opening the page starts the engine";
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(box->isEnabled());
    // The cases run in order on one page, so the last one also checks recovery: after two
    // failures, Ready must enable the box again and remove the old tool tip. With no engine the
    // tip names the package to install; with a failed engine it passes on the engine's own text.
    const struct {
        const char* label;
        NameSpeaker::Availability state;
        const char* engineError;
        bool enabled;
        const char* toolTipHas;  // nullptr: no tool tip
    } cases[] = {
        {"no plugin", NameSpeaker::Availability::NoEngine, "", false, "qt6-speech-speechd-plugin"},
        {"no speech service", NameSpeaker::Availability::EngineFailed,
         "Connection to speech-dispatcher failed", false, "Connection to speech-dispatcher failed"},
        {"speaks again", NameSpeaker::Availability::Ready, "", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        speaker.Report(c.state, QString::fromUtf8(c.engineError));
        EXPECT_EQ(box->isEnabled(), c.enabled);
        if (c.toolTipHas) {
            EXPECT_TRUE(box->toolTip().contains(QString::fromUtf8(c.toolTipHas)))
                << box->toolTip().toStdString();
        } else {
            EXPECT_TRUE(box->toolTip().isEmpty());
        }
        EXPECT_TRUE(box->isChecked()) << "the setting itself stays as loaded";
    }
}

// Checks that the page's error handling keeps the box and its internal flag in step. If only the
// box were reset, the next click would show it checked while the flag went the other way, and the
// letter would not be taken.
TEST(GeneralPage, HotKeyErrorUnchecksTheBoxWithItsFlag) {
    SettingsEnvironment environment;
    Apply(environment, {QStringLiteral("ctrl+alt+a"), 5, 2, false});
    GeneralPage page(environment.App().config, environment.App().speaker);
    QCheckBox* box = Box(page, "customHotKey");
    QLineEdit* letter = Edit(page, "hotKeyLetter");
    box->click();
    letter->clear();
    FindButton(&page, QStringLiteral("确定"))->click();
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(letter->isEnabled());

    // The next click checks box and flag together again, so a letter is now taken.
    box->click();
    EXPECT_TRUE(letter->isEnabled());
    letter->setText(QStringLiteral("k"));
    // Removes the error from the first 确定, so the list compared below holds the second click's
    // message alone.
    environment.Messages().Clear();
    FindButton(&page, QStringLiteral("确定"))->click();
    EXPECT_EQ(environment.Messages().Texts(), QStringList{kSuccess});
    EXPECT_EQ(environment.ConfigKeys().value(QStringLiteral("hot_key")), "ctrl+alt+k");
}

TEST(GeneralPage, ScoringChangesAtOnceAndTheFileOnlyOnOk) {
    SettingsEnvironment environment;
    Apply(environment, {QStringLiteral("ctrl+alt+a"), 5, 2, false});
    // Gives the file a known value that an early write would change: after choosing mode 1 or 0
    // the file must still say 2.
    WriteTextFile(QStringLiteral("Config.ini"), QStringLiteral("[Kestova]\r\nScoring=2\r\n"));
    GeneralPage page(environment.App().config, environment.App().speaker);
    // The loaded mode 2 comes last, because clicking a radio button that is already checked
    // changes nothing. Starting with 1 makes each click a real change.
    const struct {
        const char* text;
        int mode;
    } choices[] = {{"以10分制打分", 1}, {"不使用打分板", 0}, {"以ABCD等级制打分", 2}};
    for (const auto& choice : choices) {
        FindButton(&page, QString::fromUtf8(choice.text))->click();
        EXPECT_EQ(static_cast<int>(environment.App().config.Current().scoring), choice.mode)
            << choice.text;
        EXPECT_EQ(environment.ConfigKeys().value(QStringLiteral("Scoring")), "2");
    }
    EXPECT_TRUE(environment.Messages().Texts().isEmpty());
}

TEST(GeneralPage, FixedDelayBoxEnablesTheDelayField) {
    SettingsEnvironment environment;
    Apply(environment, {QStringLiteral("ctrl+alt+a"), 5, 2, false});
    GeneralPage page(environment.App().config, environment.App().speaker);
    QLineEdit* delay = Edit(page, "delay");
    // The delay is 5, so the page opens with the fixed box checked and the field disabled; the two
    // clicks below go there and back.
    EXPECT_FALSE(delay->isEnabled());
    Box(page, "fixedDelay")->click();
    EXPECT_TRUE(delay->isEnabled());
    Box(page, "fixedDelay")->click();
    EXPECT_FALSE(delay->isEnabled());
}

TEST(GeneralPage, HotKeyLetterTakesOneCharacter) {
    SettingsEnvironment environment;
    Apply(environment, {QStringLiteral("ctrl+alt+q"), 5, 2, false});
    GeneralPage page(environment.App().config, environment.App().speaker);
    QLineEdit* letter = Edit(page, "hotKeyLetter");
    // Selecting "q" first makes the insertion replace it. Without that the field would already be
    // full, and "xyz" would be dropped entirely instead of being cut to "x".
    letter->selectAll();
    letter->insert(QStringLiteral("xyz"));
    EXPECT_EQ(letter->text(), "x");
}

TEST(GeneralPage, ConfigFileThatCannotBeWrittenIsReported) {
    SettingsEnvironment environment;
    Apply(environment, {QStringLiteral("ctrl+alt+a"), 5, 2, false});
    // A folder in the file's place cannot be written, not even by root.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("Config.ini")));
    GeneralPage page(environment.App().config, environment.App().speaker);
    FindButton(&page, QStringLiteral("确定"))->click();
    const QStringList messages = environment.Messages().Texts();
    // The write failure takes the place of the success message and does not come in addition to
    // it. The text has to name the file so that the user knows which one to look at.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_NE(messages.first(), kSuccess);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("Config.ini")));
}

// Follows one shortcut through adding, changing the letter, removing and a refused change. The
// steps build on each other, so their order matters: the letter can be checked only while the
// entry exists, and the refusal starts from an unchecked box.
TEST(GeneralPage, DesktopShortcutBoxAddsAndRemovesTheEntryAtOnceAndFollowsTheLetterOnOk) {
    SettingsEnvironment environment;
    Apply(environment, {QStringLiteral("ctrl+alt+a"), 5, 2, false});
    auto owned = std::make_unique<FakeCustomKeybindings>();
    // The page takes ownership through the move below, so this pointer and the shortcut built on
    // it are valid only while the page lives.
    FakeCustomKeybindings* keybindings = owned.get();
    const QString teachers = QStringLiteral("/teacher/own/");
    // An entry that belongs to someone else. It must survive both adding and removing, which is
    // why the whole path list is compared each time.
    keybindings->SetPaths({teachers});
    GeneralPage page(environment.App().config, environment.App().speaker, nullptr,
                     std::move(owned));
    QCheckBox* box = Box(page, "desktopShortcut");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(box->isChecked());
    // Works on the same fake as the page and supplies the program's own entry path, so the test
    // does not repeat that path as a literal.
    RollCallShortcut shortcut = RollCallShortcut::OfThisProgram(*keybindings);

    box->click();
    EXPECT_TRUE(shortcut.Installed());
    EXPECT_EQ(keybindings->Paths(), (QStringList{teachers, shortcut.Path()}));
    EXPECT_EQ(SettingsEnvironment::ConfigKeys().value(DesktopHotKeyHelp::kDesktopShortcutKey),
              QStringLiteral("1"));

    Box(page, "customHotKey")->click();
    Edit(page, "hotKeyLetter")->setText(QStringLiteral("m"));
    FindButton(&page, QStringLiteral("确定"))->click();
    // The saved letter reaches the desktop entry in the desktop's own notation: "ctrl+alt+m"
    // becomes "<Control><Alt>m". Until 确定 the entry keeps its old binding.
    EXPECT_EQ(keybindings->Read(shortcut.Path())->binding, QStringLiteral("<Control><Alt>m"));

    // Unchecking also acts without 确定. The config key is set to "0" and not deleted, so the choice
    // against the shortcut stays on record.
    box->click();
    EXPECT_FALSE(shortcut.Installed());
    EXPECT_EQ(keybindings->Paths(), QStringList{teachers});
    EXPECT_EQ(SettingsEnvironment::ConfigKeys().value(DesktopHotKeyHelp::kDesktopShortcutKey),
              QStringLiteral("0"));
    environment.Messages().Clear();  // 确定's 设置成功

    // Settings that are not writable: an error box, the box back to what the desktop holds.
    keybindings->RefuseChanges();
    // This click would check the box, but the desktop refuses the entry. The box has to return to
    // unchecked and the key has to stay "0"; otherwise both would claim a shortcut that does not
    // exist.
    box->click();
    ASSERT_EQ(environment.Messages().Messages().size(), 1u);
    const RecordingMessageSink::Message& refused = environment.Messages().Messages()[0];
    EXPECT_EQ(refused.caption, ErrorCaption());
    EXPECT_TRUE(refused.details.contains(shortcut.Path())) << refused.details.toStdString();
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(SettingsEnvironment::ConfigKeys().value(DesktopHotKeyHelp::kDesktopShortcutKey),
              QStringLiteral("0"));
}

TEST(GeneralPage, DesktopShortcutBoxIsGreyedWithTheReasonWhereTheDesktopHasNoSuchSettings) {
    SettingsEnvironment environment;
    Apply(environment, {QStringLiteral("ctrl+alt+a"), 5, 2, false});
    GeneralPage page(environment.App().config, environment.App().speaker, nullptr,
                     std::make_unique<FakeCustomKeybindings>(false));
    QCheckBox* box = Box(page, "desktopShortcut");
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(
        box->toolTip().contains(QStringLiteral("org.gnome.settings-daemon.plugins.media-keys")));
    // Saving the other settings must not record a choice the user could not make, so the shortcut
    // key stays absent and is not written as "0".
    FindButton(&page, QStringLiteral("确定"))->click();
    EXPECT_FALSE(
        SettingsEnvironment::ConfigKeys().contains(DesktopHotKeyHelp::kDesktopShortcutKey));
}

TEST(GeneralPage, EnterRunsOkAndEscapeAsksToClose) {
    SettingsEnvironment environment;
    Apply(environment, {QStringLiteral("ctrl+alt+a"), 5, 2, false});
    GeneralPage page(environment.App().config, environment.App().speaker);
    int closeRequests = 0;
    QObject::connect(&page, &GeneralPage::CloseRequested, [&closeRequests] { ++closeRequests; });
    // Keys a control leaves alone reach the page.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent to a check box and not to the page: the box ignores Return, and Qt then offers an
    // ignored key press to the parent widgets until the page handles it.
    QApplication::sendEvent(Box(page, "fixedDelay"), &enter);
    EXPECT_EQ(environment.Messages().Texts(), QStringList{kSuccess});
    EXPECT_EQ(closeRequests, 0);

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(Box(page, "fixedDelay"), &escape);
    EXPECT_EQ(closeRequests, 1);
    FindButton(&page, QStringLiteral("取消"))->click();
    EXPECT_EQ(closeRequests, 2);
    // Still the single message from Enter, so neither Escape nor 取消 ran the save on the way to
    // closing.
    EXPECT_EQ(environment.Messages().Texts(), QStringList{kSuccess});
}

}  // namespace
