/*
 * Checks the ways a roll call shortcut reaches the desktop: a custom GNOME keybinding that starts
 * the program, two hot key back ends combined into one, and the help that decides when to tell the
 * teacher or offer the keybinding. The helper keeps its decisions in Config.ini, so a second
 * helper on the same ConfigFile plays the next start of the program. Fakes stand in for the
 * keybindings and hot keys, and their write counts and registrations show what was really changed.
 */
#include "FakeHotKeys.h"
#include "app/DesktopHotKeyHelp.h"
#include "config/ConfigFile.h"
#include "platform/CombinedHotKeys.h"
#include "platform/RollCallShortcut.h"
#include "support/FakeCustomKeybindings.h"
#include "support/RecordingMessageSink.h"
#include "support/TestSupport.h"

#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString kList =
    QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/");
// An entry of the teacher's own, which has to survive every install, update and removal.
const QString kTeachers = kList + QStringLiteral("custom0/");

TEST(RollCallShortcut, AddsItsOwnEntryAfterTheTeachersFollowsTheLetterAndLeavesThemWhenRemoved) {
    FakeCustomKeybindings keybindings;
    keybindings.SetPaths({kTeachers});
    keybindings.Write(kTeachers, {QStringLiteral("Terminal"), QStringLiteral("x-terminal-emulator"),
                                  QStringLiteral("<Super>t")});
    RollCallShortcut shortcut(keybindings, QStringLiteral("/home/t/班级 A"),
                              QStringLiteral("/usr/bin/kestova"));
    // The same program in another working folder. The path depends on the folder, so each folder
    // has its own entry and neither touches the other's.
    RollCallShortcut otherFolder(keybindings, QStringLiteral("/home/t/other"),
                                 QStringLiteral("/usr/bin/kestova"));
    EXPECT_NE(shortcut.Path(), otherFolder.Path());
    EXPECT_TRUE(shortcut.Path().startsWith(kList + QStringLiteral("kestova-")));
    EXPECT_FALSE(shortcut.Installed());

    ASSERT_TRUE(shortcut.Install(u'K'));
    EXPECT_EQ(keybindings.Paths(), (QStringList{kTeachers, shortcut.Path()}));
    const CustomKeybindings::Entry written = *keybindings.Read(shortcut.Path());
    // The letter is given in upper case and written in lower case: K becomes k.
    EXPECT_EQ(written.binding, QStringLiteral("<Control><Alt>k"));
    // env -C changes to the class's folder before the program starts. The quotes keep a folder
    // name with a space in one piece.
    EXPECT_EQ(written.command,
              QStringLiteral("env -C '/home/t/班级 A' '/usr/bin/kestova' --roll-call"));
    EXPECT_TRUE(shortcut.Installed());
    // Installing again does not list it twice.
    ASSERT_TRUE(shortcut.Install(u'K'));
    EXPECT_EQ(keybindings.Paths().count(shortcut.Path()), 1);

    // The count from before the update, to show that an unchanged letter writes nothing while a
    // new one rewrites the binding.
    const int writes = keybindings.Writes();
    EXPECT_TRUE(shortcut.Update(u'K'));
    EXPECT_EQ(keybindings.Writes(), writes) << "an entry as it should be is not rewritten";
    EXPECT_TRUE(shortcut.Update(u'B'));
    EXPECT_EQ(keybindings.Read(shortcut.Path())->binding, QStringLiteral("<Control><Alt>b"));
    EXPECT_FALSE(otherFolder.Installed());
    // Succeeds although there is no entry: having nothing to update is not a failure.
    EXPECT_TRUE(otherFolder.Update(u'C'));
    EXPECT_FALSE(otherFolder.Installed()) << "updating installs nothing";

    // Both halves have to go, the path in the list and the entry behind it, with the teacher's
    // left as it was.
    ASSERT_TRUE(shortcut.Remove());
    EXPECT_EQ(keybindings.Paths(), QStringList{kTeachers});
    EXPECT_EQ(keybindings.Entries().count(shortcut.Path()), 0u);
    EXPECT_EQ(keybindings.Read(kTeachers)->binding, QStringLiteral("<Super>t"));
}

// The fake made with false has no such settings. Install and Remove then report failure and must
// not attempt a write.
TEST(RollCallShortcut, WritesNothingWhereTheDesktopHasNoSuchSettings) {
    FakeCustomKeybindings keybindings(false);
    RollCallShortcut shortcut(keybindings, QStringLiteral("/w"), QStringLiteral("/k"));
    EXPECT_FALSE(shortcut.Available());
    EXPECT_FALSE(shortcut.Install(u'A'));
    EXPECT_FALSE(shortcut.Remove());
    EXPECT_EQ(keybindings.Writes(), 0);
}

TEST(RollCallShortcut, CommandQuotesWhatAShellWouldSplitAndTheLetterFollowsTheSetting) {
    // A single quote cannot stand inside single quotes, so it is written as a closing quote, an
    // escaped quote and an opening one: k's becomes 'k'\''s'.
    EXPECT_EQ(RollCallShortcut::Command(QStringLiteral("/opt/k's/kestova"), QStringLiteral("/a b")),
              QStringLiteral("env -C '/a b' '/opt/k'\\''s/kestova' --roll-call"));
    // The keybinding takes a letter only, so a digit or an empty setting falls back to A.
    const struct {
        const char* setting;
        char16_t letter;
    } cases[] = {{"ctrl+alt+a", u'A'}, {"ctrl+alt+k", u'K'}, {"ctrl+alt+5", u'A'}, {"", u'A'}};
    for (const auto& c : cases)
        EXPECT_EQ(RollCallShortcut::LetterFor(QString::fromLatin1(c.setting)), QChar(c.letter))
            << c.setting;
}

// Two sources feed one set of hot keys. The same id from the other source within kSamePressMs is
// the same press; from the same source it is a new one.
TEST(CombinedHotKeys, BothDoorsAreRegisteredAndOnePressThroughBothComesOutOnce) {
    auto portal = std::make_unique<FakeHotKeys>();
    auto grab = std::make_unique<FakeHotKeys>();
    // Taken before the move, since the combined object owns both fakes afterwards.
    FakeHotKeys* portalKeys = portal.get();
    FakeHotKeys* grabKeys = grab.get();
    CombinedHotKeys hotKeys(std::move(portal), std::move(grab));
    std::vector<int> triggered;
    int failures = 0;
    QObject::connect(&hotKeys, &GlobalHotKeys::Triggered, [&](int id) { triggered.push_back(id); });
    QObject::connect(&hotKeys, &GlobalHotKeys::DesktopBindFailed, [&] { ++failures; });

    hotKeys.AllowDesktopBind(false);
    EXPECT_FALSE(portalKeys->BindAllowed());
    grabKeys->HoldElsewhere('A');
    EXPECT_TRUE(hotKeys.Register(1002, 'A')) << "the portal's door is enough";
    EXPECT_EQ(portalKeys->Registered().size(), 1u);
    portalKeys->HoldElsewhere('B');
    EXPECT_TRUE(hotKeys.Register(1003, 'C'));
    // Only 1003 is here: A was held elsewhere, so 1002 lives through the portal alone.
    EXPECT_EQ(grabKeys->Registered().size(), 1u);

    portalKeys->Press(1003);
    grabKeys->Press(1003);  // the same press, seen by the X server too
    EXPECT_EQ(triggered, std::vector<int>{1003});
    // Waits out the window, with 50 ms to spare, so that the next press counts as new. This time
    // the grab comes first, which shows that the order of the two does not matter.
    QThread::msleep(CombinedHotKeys::kSamePressMs + 50);
    grabKeys->Press(1003);
    portalKeys->Press(1003);
    EXPECT_EQ(triggered, (std::vector<int>{1003, 1003}));
    grabKeys->Press(1003);  // a second press through the same door is a second press
    EXPECT_EQ(triggered.size(), 3u);

    Q_EMIT portalKeys->DesktopBindFailed();
    EXPECT_EQ(failures, 1);
    // Has to reach both sources: the portal keeps 1002, the grab has nothing left.
    hotKeys.Unregister(1003);
    EXPECT_EQ(portalKeys->Registered().size(), 1u);
    EXPECT_TRUE(grabKeys->Registered().empty());
}

// GNOME's Wayland session whose bus (so no portal) cannot be reached.
struct GnomeWaylandWithoutPortal {
    const ScopedEnv gnome{"XDG_CURRENT_DESKTOP", QByteArray("GNOME")};
    const ScopedEnv wayland{"WAYLAND_DISPLAY", QByteArray("wayland-0")};
    const ScopedEnv noBus{"DBUS_SESSION_BUS_ADDRESS", QByteArray("unix:path=/nonexistent/bus")};
};

class DesktopHotKeyHelpTest : public testing::Test {
protected:
    // Declared first, so the working folder is there before the config file object and goes after
    // it.
    ScopedWorkDir m_dir;
    ConfigFile m_config;
    FakeHotKeys m_hotKeys;
    FakeCustomKeybindings m_keybindings;
    RecordingMessageSink m_messages;
};

TEST_F(DesktopHotKeyHelpTest, APortalThatBoundNothingIsToldOnceAndNotAskedAgain) {
    m_config.Ensure();
    m_config.Load();
    DesktopHotKeyHelp help(m_config, m_hotKeys, m_keybindings);
    help.BeforeRegistering();
    EXPECT_TRUE(m_hotKeys.BindAllowed());
    EXPECT_TRUE(m_config.Read(DesktopHotKeyHelp::kPortalBindFailedKey).isEmpty())
        << "a fresh Config.ini holds only its own keys";

    // The failure is told once and remembered under kPortalBindFailedKey; the second signal finds
    // it already told.
    Q_EMIT m_hotKeys.DesktopBindFailed();
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_TRUE(m_messages.Texts()[0].contains(QStringLiteral("Ctrl+Alt+A")));
    EXPECT_TRUE(m_messages.Texts()[0].contains(QStringLiteral("kestova --roll-call")));
    EXPECT_EQ(m_config.Read(DesktopHotKeyHelp::kPortalBindFailedKey), QStringLiteral("1"));
    Q_EMIT m_hotKeys.DesktopBindFailed();
    EXPECT_EQ(m_messages.Messages().size(), 1u);

    // The next start.
    FakeHotKeys nextStart;
    // Shares only the config with the first helper, so the remembered failure is what makes it
    // forbid the bind.
    DesktopHotKeyHelp next(m_config, nextStart, m_keybindings);
    next.BeforeRegistering();
    EXPECT_FALSE(nextStart.BindAllowed());
}

TEST_F(DesktopHotKeyHelpTest, GnomeWithoutThePortalIsOfferedTheShortcutOnceDeclinedForGood) {
    const GnomeWaylandWithoutPortal session;
    m_config.Ensure();
    m_config.Load();
    DesktopHotKeyHelp help(m_config, m_hotKeys, m_keybindings);
    m_messages.AnswerWith(1);  // 否
    help.AfterStartUp();
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_TRUE(m_messages.Texts()[0].contains(QStringLiteral("Ctrl+Alt+A")));
    EXPECT_EQ(m_keybindings.Writes(), 0) << "declined: nothing written";
    EXPECT_EQ(m_config.Read(DesktopHotKeyHelp::kDesktopShortcutKey), QStringLiteral("0"));
    help.AfterStartUp();
    EXPECT_EQ(m_messages.Messages().size(), 1u) << "declined for good";

    // Clearing the remembered answer puts the helper back to where it has not asked yet.
    m_config.Write(DesktopHotKeyHelp::kDesktopShortcutKey, QString());
    m_messages.AnswerWith(0);  // 是
    help.AfterStartUp();
    EXPECT_EQ(m_messages.Messages().size(), 2u);
    // The entry the helper itself installs, so its path can be used for the checks below.
    RollCallShortcut shortcut = RollCallShortcut::OfThisProgram(m_keybindings);
    EXPECT_TRUE(shortcut.Installed());
    EXPECT_EQ(m_config.Read(DesktopHotKeyHelp::kDesktopShortcutKey), QStringLiteral("1"));

    // The letter changed in Config.ini: the next start follows it, asking nothing.
    m_config.SetHotKey(QStringLiteral("ctrl+alt+q"));
    // With the answer remembered as 1, this call only updates the installed entry: the message
    // count stays at 2 and the binding moves to q.
    help.AfterStartUp();
    EXPECT_EQ(m_messages.Messages().size(), 2u);
    EXPECT_EQ(m_keybindings.Read(shortcut.Path())->binding, QStringLiteral("<Control><Alt>q"));
}

TEST_F(DesktopHotKeyHelpTest, APortalThatBindsNothingOnGnomeLeadsToTheOffer) {
    // The variable is a colon-separated list, so GNOME has to be found among its parts and not
    // only as the whole value.
    const ScopedEnv gnome("XDG_CURRENT_DESKTOP", QByteArray("ubuntu:GNOME"));
    const ScopedEnv wayland("WAYLAND_DISPLAY", QByteArray("wayland-0"));
    m_config.Ensure();
    m_config.Load();
    DesktopHotKeyHelp help(m_config, m_hotKeys, m_keybindings);
    m_messages.AnswerWith(0);
    // Here the offer comes from the portal's failure signal, not from AfterStartUp. Both facts are
    // remembered: that the bind failed and that the shortcut was accepted.
    Q_EMIT m_hotKeys.DesktopBindFailed();
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_EQ(m_messages.Messages()[0].buttons.size(), 2) << "the offer, not the bare message";
    EXPECT_TRUE(RollCallShortcut::OfThisProgram(m_keybindings).Installed());
    EXPECT_EQ(m_config.Read(DesktopHotKeyHelp::kPortalBindFailedKey), QStringLiteral("1"));
    EXPECT_EQ(m_config.Read(DesktopHotKeyHelp::kDesktopShortcutKey), QStringLiteral("1"));
}

TEST_F(DesktopHotKeyHelpTest, AnOfferAcceptedThatTheDesktopRefusesIsAnErrorAndAskedAgain) {
    const GnomeWaylandWithoutPortal session;
    m_config.Ensure();
    m_config.Load();
    // Set before the offer, so that the teacher's yes is followed by a failed install.
    m_keybindings.RefuseChanges();
    DesktopHotKeyHelp help(m_config, m_hotKeys, m_keybindings);
    m_messages.AnswerWith(0);
    help.AfterStartUp();
    // The offer first, then the error that names the entry which could not be written.
    ASSERT_EQ(m_messages.Messages().size(), 2u);
    const RecordingMessageSink::Message& refused = m_messages.Messages()[1];
    EXPECT_EQ(refused.caption, ErrorCaption());
    EXPECT_EQ(refused.icon, MessageIcon::Error);
    EXPECT_TRUE(refused.details.contains(RollCallShortcut::OfThisProgram(m_keybindings).Path()));
    EXPECT_TRUE(m_config.Read(DesktopHotKeyHelp::kDesktopShortcutKey).isEmpty())
        << "nothing was added, so nothing is remembered";
}

TEST_F(DesktopHotKeyHelpTest, NoOfferOutsideGnomeOrWithoutTheSchema) {
    m_config.Ensure();
    m_config.Load();
    {
        // Each case has a block of its own, so that its environment ends before the next one sets
        // its values.
        const ScopedEnv kde("XDG_CURRENT_DESKTOP", QByteArray("KDE"));
        const ScopedEnv wayland("WAYLAND_DISPLAY", QByteArray("wayland-0"));
        DesktopHotKeyHelp help(m_config, m_hotKeys, m_keybindings);
        help.AfterStartUp();
    }
    {
        const ScopedEnv gnome("XDG_CURRENT_DESKTOP", QByteArray("GNOME"));
        const ScopedEnv wayland("WAYLAND_DISPLAY", QByteArray("wayland-0"));
        // The desktop is right this time, but the keybinding settings are missing, so there is
        // nothing to offer.
        FakeCustomKeybindings noSchema(false);
        DesktopHotKeyHelp help(m_config, m_hotKeys, noSchema);
        help.AfterStartUp();
    }
    EXPECT_TRUE(m_messages.Messages().empty());
    // Not asking must not be recorded as a refusal, or a later start on a fitting desktop would
    // not offer it.
    EXPECT_TRUE(m_config.Read(DesktopHotKeyHelp::kDesktopShortcutKey).isEmpty());
}

}  // namespace
