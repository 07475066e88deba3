#pragma once

#include "settings/SettingsPage.h"

#include "platform/CustomKeybindings.h"

#include <QString>

#include <memory>

class ConfigFile;
class NameSpeaker;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The general page: start with the desktop session, the hot-key letter, the switch delay, the
// scoring mode, the draw mode, how many students a roll call draws and whether the drawn name is
// read aloud. Autostart and the scoring mode change at once on click; the other settings and
// Config.ini change on OK. The box for reading aloud is greyed, with the reason as its tool tip,
// while speaker cannot speak. The box 在桌面中注册热键 adds or removes, at once, the desktop's
// own keyboard shortcut for the roll call (GNOME's custom keybindings), and is greyed where the
// desktop has no such settings.
class GeneralPage : public SettingsPage {
    Q_OBJECT

public:
    GeneralPage(ConfigFile& config, NameSpeaker& speaker, QWidget* parent = nullptr,
                std::unique_ptr<CustomKeybindings> keybindings = CustomKeybindings::Create());

protected:
    void OnOK() override;

private:
    void BuildControls();
    void InitFromSettings();
    void UpdateDelayControls();
    void OnAutostartClicked();
    void OnFixedDelayClicked();
    void OnCustomHotKeyClicked();
    void OnDesktopShortcutClicked();
    void ShowDesktopShortcut();
    void ShowSpeechAvailability();
    // Reads the delay field as the framework's data exchange does; false (after its message)
    // when the field is not an integer in 1..60.
    bool TakeDelay();
    bool WriteConfig(const QString& key, const QString& value);

    ConfigFile& m_config;
    NameSpeaker& m_speaker;
    std::unique_ptr<CustomKeybindings> m_keybindings;
    // Page values, kept in step with the controls by the click handlers.
    int m_delay = 5;
    bool m_autostart = false;
    bool m_fixedDelay = true;
    bool m_customHotKey = false;

    QCheckBox* m_autostartBox = nullptr;
    QCheckBox* m_customHotKeyBox = nullptr;
    QLineEdit* m_letterEdit = nullptr;
    QCheckBox* m_fixedDelayBox = nullptr;
    QLabel* m_delayLabel = nullptr;
    QLineEdit* m_delayEdit = nullptr;
    QLabel* m_secondsLabel = nullptr;
    QButtonGroup* m_scoringGroup = nullptr;
    QButtonGroup* m_drawGroup = nullptr;
    QCheckBox* m_speakBox = nullptr;
    QCheckBox* m_desktopShortcutBox = nullptr;
    QSpinBox* m_drawCountBox = nullptr;
};
