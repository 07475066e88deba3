#include "app/DesktopHotKeyHelp.h"

#include "app/UserMessage.h"
#include "config/ConfigFile.h"
#include "platform/GlobalHotKeys.h"
#include "platform/HotKeyMapping.h"
#include "platform/RollCallShortcut.h"

DesktopHotKeyHelp::DesktopHotKeyHelp(ConfigFile& config, GlobalHotKeys& hotKeys,
                                     CustomKeybindings& keybindings, QObject* parent)
    : QObject(parent), m_config(config), m_hotKeys(hotKeys), m_keybindings(keybindings) {
    connect(&m_hotKeys, &GlobalHotKeys::DesktopBindFailed, this,
            &DesktopHotKeyHelp::OnDesktopBindFailed);
}

void DesktopHotKeyHelp::BeforeRegistering() {
    m_hotKeys.AllowDesktopBind(m_config.Read(kPortalBindFailedKey) != QStringLiteral("1"));
}

void DesktopHotKeyHelp::OnDesktopBindFailed() {
    if (m_config.Read(kPortalBindFailedKey) == QStringLiteral("1"))
        return;
    m_config.Write(kPortalBindFailedKey, QStringLiteral("1"));
    // On GNOME the offer of the desktop's own shortcut is what tells the teacher.
    if (RollCallShortcut::GnomeWaylandSession() && m_keybindings.Available()) {
        OfferOrUpdate();
        return;
    }
    const QChar letter = RollCallShortcut::LetterFor(m_config.Current().hotKey);
    ShowMessage(tr("桌面没有为 Kestova 设置全局热键 "
                   "Ctrl+Alt+%1：在其他程序的窗口中按它不会开始点名。\r\n\r\n"
                   "要在任何窗口中都能点名，请在桌面的系统设置 → 快捷键中为 Kestova 设置快捷键，"
                   "或者为命令 kestova --roll-call 添加一个自定义快捷键。\r\n"
                   "双击托盘图标或悬浮窗仍可开始点名。")
                    .arg(letter));
}

void DesktopHotKeyHelp::AfterStartUp() {
    const bool portalFailed = m_config.Read(kPortalBindFailedKey) == QStringLiteral("1");
    // The desktop's settings are looked up only where they can help: reading GNOME's schemas
    // costs every other desktop a megabyte and a half of memory for nothing.
    if (RollCallShortcut::NeededHere(portalFailed) && m_keybindings.Available())
        OfferOrUpdate();
}

void DesktopHotKeyHelp::OfferOrUpdate() {
    // The portal's failure may arrive while the start-up's offer is on screen, or the other way.
    if (m_asking)
        return;
    RollCallShortcut shortcut = RollCallShortcut::OfThisProgram(m_keybindings);
    const QChar letter = RollCallShortcut::LetterFor(m_config.Current().hotKey);
    const QString answer = m_config.Read(kDesktopShortcutKey);
    if (answer == QStringLiteral("1")) {
        shortcut.Update(letter);
        return;
    }
    if (!answer.isEmpty())
        return;
    m_asking = true;
    const bool accepted =
        AskUser(tr("在这个桌面上，Kestova 的热键只在它自己的窗口处于活动状态时有效。\r\n\r\n"
                   "要在桌面的键盘设置中添加快捷键 Ctrl+Alt+%1 吗？它在任何窗口中都能开始点名。\r\n"
                   "以后可以在 设置 → 常规 的“在桌面中注册热键”中更改。")
                    .arg(letter),
                {tr("添加快捷键"), tr("不添加，不再询问")}, 1, MessageIcon::Information) == 0;
    m_asking = false;
    if (accepted && !shortcut.Install(letter)) {
        ShowErrorBox(tr("无法在桌面的键盘设置中添加快捷键。\r\n"
                        "可以稍后在 设置 → 常规 的“在桌面中注册热键”中再试一次，"
                        "或者在桌面的键盘设置中为命令 kestova --roll-call 添加一个自定义快捷键。"),
                     shortcut.RefusedDetail());
        return;
    }
    m_config.Write(kDesktopShortcutKey, accepted ? QStringLiteral("1") : QStringLiteral("0"));
}
