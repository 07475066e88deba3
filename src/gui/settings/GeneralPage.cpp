/*
 * Builds a settings page, loads it from the current configuration and carries the user's choices
 * back. The controls must exist before the settings are loaded into them, and both come before the
 * speech engine is asked for its state. Click handlers flip the page's flags along with their
 * boxes, so flag and box have to start out equal and change together. Some clicks act at once on
 * the configuration in memory, the autostart entry or the desktop's shortcut; the rest waits for
 * OnOK, which stores the values, writes them key by key and stops at the first failure.
 */
#include "settings/GeneralPage.h"

#include "app/DesktopHotKeyHelp.h"
#include "app/UserMessage.h"
#include "config/ConfigFile.h"
#include "platform/Autostart.h"
#include "platform/NameSpeaker.h"
#include "platform/RollCallShortcut.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

namespace {

// Stored whenever the custom box is clear, and compared exactly, letter case included, when the
// page is loaded.
const QString kDefaultHotKey = QStringLiteral("ctrl+alt+a");
// The caption of the fixed-delay box spells out the same 5 seconds, so the two must change
// together.
constexpr int kFixedDelay = 5;
// Both limits are allowed values: 1 and 60 pass, 0 and 61 are refused. They apply only to a typed
// delay.
constexpr int kMinDelay = 1;
constexpr int kMaxDelay = 60;

// Scoring mode of each radio button, in the order of the group.
constexpr ScoringMode kModeOfChoice[] = {ScoringMode::TenPoint, ScoringMode::Grade,
                                         ScoringMode::None};

}  // namespace

// keybindings must not be null: loading the page already dereferences it to show the desktop
// shortcut.
GeneralPage::GeneralPage(ConfigFile& config, NameSpeaker& speaker, QWidget* parent,
                         std::unique_ptr<CustomKeybindings> keybindings)
    : SettingsPage(parent),
      m_config(config),
      m_speaker(speaker),
      m_keybindings(std::move(keybindings)) {
    BuildControls();
    InitFromSettings();
    // Connected before Prepare(), so that a change reported while the engine starts is not missed.
    // The direct call at the end covers the case where no signal comes.
    connect(&m_speaker, &NameSpeaker::AvailabilityChanged, this,
            &GeneralPage::ShowSpeechAvailability);
    // Whether the box can be ticked depends on the speech engine, which starts now if it has not.
    m_speaker.Prepare();
    ShowSpeechAvailability();
}

void GeneralPage::BuildControls() {
    SetDefaultButton(AddButton(tr("确定"), 184, 107, 44, 14));
    SetCancelButton(AddButton(tr("取消"), 184, 127, 44, 14));

    m_autostartBox = Place(new QCheckBox(tr("开机自动加载"), this), 23, 15, 64, 10);
    m_autostartBox->setObjectName(QStringLiteral("autostart"));
    WidenToText(m_autostartBox);
    m_customHotKeyBox = Place(new QCheckBox(tr("自定义热键 : CTRL+ALT+"), this), 23, 32, 101, 10);
    m_customHotKeyBox->setObjectName(QStringLiteral("customHotKey"));
    m_letterEdit = Place(new QLineEdit(this), 126, 30, 26, 12);
    m_letterEdit->setObjectName(QStringLiteral("hotKeyLetter"));
    // With at most one character possible, the length check in OnOK is left to catch the empty
    // field.
    m_letterEdit->setMaxLength(1);
    m_fixedDelayBox = Place(new QCheckBox(tr("随机点名后5秒切换为打分板"), this), 23, 49, 116, 10);
    m_fixedDelayBox->setObjectName(QStringLiteral("fixedDelay"));
    m_delayLabel = Place(new QLabel(tr("自定义为:"), this), 46, 65, 38, 11);
    m_delayEdit = Place(new QLineEdit(this), 85, 63, 21, 12);
    m_delayEdit->setObjectName(QStringLiteral("delay"));
    m_secondsLabel = Place(new QLabel(tr("秒"), this), 109, 65, 41, 11);

    // As on the dialogs this page was laid out for, the title sits on the frame's top line;
    // otherwise the frame starts below the title and runs through the first radio button.
    auto* group = Place(new QGroupBox(tr("打分板"), this), 23, 79, 147, 63);
    group->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 7px; padding: 0 2px; }"));
    m_scoringGroup = new QButtonGroup(this);
    // QT_TR_NOOP only marks the texts for the translation tools; the lookup itself is the tr()
    // call in the loop.
    const struct {
        const char* text;
        int y;
        int width;
    } choices[] = {{QT_TR_NOOP("以10分制打分"), 91, 64},
                   {QT_TR_NOOP("以ABCD等级制打分"), 108, 80},
                   {QT_TR_NOOP("不使用打分板"), 124, 64}};
    for (int choice = 0; choice < 3; ++choice) {
        auto* radio = Place(new QRadioButton(tr(choices[choice].text), this), 45, choices[choice].y,
                            choices[choice].width, 10);
        // The id is the index into kModeOfChoice, and InitFromSettings uses the same numbers.
        // Reordering the buttons means changing all three places.
        m_scoringGroup->addButton(radio, choice);
    }

    // How students are drawn: taken from the choice when 确定 writes the settings.
    auto* drawGroup = Place(new QGroupBox(tr("点名方式"), this), 176, 15, 82, 64);
    drawGroup->setStyleSheet(group->styleSheet());
    m_drawGroup = new QButtonGroup(this);
    const struct {
        const char* text;
        int y;
        DrawMode mode;
    } draws[] = {{QT_TR_NOOP("完全随机"), 28, DrawMode::Random},
                 {QT_TR_NOOP("每轮不重复"), 45, DrawMode::Rounds},
                 {QT_TR_NOOP("少点优先"), 62, DrawMode::LeastCalled}};
    for (const auto& draw : draws) {
        auto* radio = Place(new QRadioButton(tr(draw.text), this), 188, draw.y, 66, 10);
        // Here the id is the DrawMode value itself, so loading and saving need only a cast and the
        // order of the rows is free. The values must not be negative, because QButtonGroup takes
        // -1 as a request to choose an id itself.
        m_drawGroup->addButton(radio, static_cast<int>(draw.mode));
    }

    // Taken from the box when 确定 writes the settings, and only written when it changed.
    auto* countLabel = Place(new QLabel(tr("每次点名人数"), this), 176, 86, 50, 10);
    // The box follows its label, however long the label's text is in the interface's language.
    WidenToText(countLabel);
    m_drawCountBox = Place(new QSpinBox(this), 226, 84, 26, 12);
    // A short label leaves the box at its place in the layout; a long one pushes it right.
    // QRect::right() is the last pixel inside the label, so a label at x 200, 100 wide, ends at
    // 299 and the box starts at 303 or later, with three pixels free.
    m_drawCountBox->move(std::max(m_drawCountBox->x(), countLabel->geometry().right() + 4),
                         m_drawCountBox->y());
    m_drawCountBox->setObjectName(QStringLiteral("drawCount"));
    m_drawCountBox->setRange(1, kMaxDrawCount);
    countLabel->setBuddy(m_drawCountBox);

    // Taken from the box when 确定 writes the settings.
    m_speakBox = Place(new QCheckBox(tr("点名后朗读姓名"), this), 23, 147, 147, 10);
    m_speakBox->setObjectName(QStringLiteral("speakName"));
    m_desktopShortcutBox = Place(new QCheckBox(tr("在桌面中注册热键"), this), 176, 68, 76, 10);
    m_desktopShortcutBox->setObjectName(QStringLiteral("desktopShortcut"));
    WidenToText(m_desktopShortcutBox);

    // clicked comes from the user only, not from setChecked(). The handlers flip their flags, so
    // with toggled, loading the page would already turn them over.
    connect(m_autostartBox, &QCheckBox::clicked, this, &GeneralPage::OnAutostartClicked);
    connect(m_fixedDelayBox, &QCheckBox::clicked, this, &GeneralPage::OnFixedDelayClicked);
    connect(m_customHotKeyBox, &QCheckBox::clicked, this, &GeneralPage::OnCustomHotKeyClicked);
    connect(m_desktopShortcutBox, &QCheckBox::clicked, this,
            &GeneralPage::OnDesktopShortcutClicked);
    connect(m_scoringGroup, &QButtonGroup::idClicked, this,
            [this](int choice) { m_config.SetScoring(kModeOfChoice[choice]); });
}

void GeneralPage::InitFromSettings() {
    const Settings& settings = m_config.Current();
    m_autostart = settings.openStart;
    const ScoringMode mode = settings.scoring;
    // The reverse of kModeOfChoice. A mode that is neither TenPoint nor None selects the middle
    // button, Grade.
    m_scoringGroup->button(mode == ScoringMode::TenPoint ? 0
                           : mode == ScoringMode::None   ? 2
                                                         : 1)
        ->setChecked(true);

    // button() returns null for an id the group does not have, so the setting must hold one of the
    // three modes added in BuildControls.
    m_drawGroup->button(static_cast<int>(settings.drawMode))->setChecked(true);
    m_speakBox->setChecked(settings.speakName);
    m_drawCountBox->setValue(settings.DrawCount());

    // The file keeps only the number of seconds. A typed delay of 5 therefore comes back as the
    // ticked fixed box, while 8 comes back as a clear box with 8 in the open field.
    m_fixedDelay = settings.switchDelaySeconds == kFixedDelay;
    m_delay = settings.switchDelaySeconds;

    // The comparison is case-sensitive: "ctrl+alt+A" counts as a custom key.
    QString letter = QStringLiteral("A");
    const QString& hotKey = settings.hotKey;
    // Either case of the letter A after "ctrl+alt+" leaves the box clear and shows a greyed A.
    // "ctrl+alt+b" ticks it and shows "b".
    m_customHotKey = hotKey != kDefaultHotKey && hotKey != QStringLiteral("ctrl+alt+A");
    if (m_customHotKey)
        letter = hotKey.right(1);

    m_autostartBox->setChecked(m_autostart);
    m_fixedDelayBox->setChecked(m_fixedDelay);
    m_delayEdit->setText(QString::number(m_delay));
    m_customHotKeyBox->setChecked(m_customHotKey);
    m_letterEdit->setText(letter);
    m_letterEdit->setEnabled(m_customHotKey);
    UpdateDelayControls();
    ShowDesktopShortcut();
}

void GeneralPage::ShowDesktopShortcut() {
    const bool available = m_keybindings->Available();
    m_desktopShortcutBox->setEnabled(available);
    m_desktopShortcutBox->setToolTip(
        available ? tr("在桌面的键盘设置中添加快捷键 Ctrl+Alt+热键字母，在任何窗口中都能开始点名。")
                  : tr("这个桌面没有 Kestova 可以写入的键盘快捷键设置\n"
                       "（GNOME 的 org.gnome.settings-daemon.plugins.media-keys）。"));
    // The tick shows what the desktop reports, not what the configuration last recorded.
    // Installed() is asked only where the settings are available.
    m_desktopShortcutBox->setChecked(available &&
                                     RollCallShortcut::OfThisProgram(*m_keybindings).Installed());
}

void GeneralPage::OnDesktopShortcutClicked() {
    // The box already has its new state when the click arrives. The letter comes from the stored
    // hot key, so one typed but not yet confirmed is not used here; OnOK passes it on later.
    RollCallShortcut shortcut = RollCallShortcut::OfThisProgram(*m_keybindings);
    const bool wanted = m_desktopShortcutBox->isChecked();
    const bool done = wanted
                          ? shortcut.Install(RollCallShortcut::LetterFor(m_config.Current().hotKey))
                          : shortcut.Remove();
    if (!done) {
        ShowErrorBox(tr("无法更改桌面的键盘快捷键设置。\r\n"
                        "请在桌面的键盘设置中查看 Kestova 的自定义快捷键，然后再试一次。"),
                     shortcut.RefusedDetail());
        // The click has already changed the tick, so it is read again from the desktop to undo a
        // change that was refused.
        ShowDesktopShortcut();
        return;
    }
    WriteConfig(DesktopHotKeyHelp::kDesktopShortcutKey,
                wanted ? QStringLiteral("1") : QStringLiteral("0"));
}

void GeneralPage::UpdateDelayControls() {
    // The casts give the list a single element type, without which the loop cannot deduce it.
    for (QWidget* widget : {static_cast<QWidget*>(m_delayLabel), static_cast<QWidget*>(m_delayEdit),
                            static_cast<QWidget*>(m_secondsLabel)})
        widget->setEnabled(!m_fixedDelay);
}

void GeneralPage::OnFixedDelayClicked() {
    // The typed delay stays in its greyed field, and OnOK does not check it while the fixed delay
    // is on.
    m_fixedDelay = !m_fixedDelay;
    UpdateDelayControls();
}

void GeneralPage::OnCustomHotKeyClicked() {
    m_customHotKey = !m_customHotKey;
    m_letterEdit->setEnabled(m_customHotKey);
}

// An empty reason means the box can be used. Unknown counts as usable too, until
// AvailabilityChanged runs this again. The tick itself is not touched, so a greyed box keeps the
// user's choice and OnOK still saves it.
void GeneralPage::ShowSpeechAvailability() {
    QString why;
    switch (m_speaker.State()) {
        case NameSpeaker::Availability::Unknown:
        case NameSpeaker::Availability::Ready:
            break;
        case NameSpeaker::Availability::NoEngine:
            why =
                tr("没有可用的语音合成引擎。\n"
                   "请安装 qt6-speech-speechd-plugin、speech-dispatcher\n"
                   "和 speech-dispatcher-espeak-ng，然后重新启动 Kestova。");
            break;
        case NameSpeaker::Availability::EngineFailed:
            why = tr("语音服务 speech-dispatcher 不能使用：\n%1\n"
                     "请确认已安装 speech-dispatcher 和 speech-dispatcher-espeak-ng，\n"
                     "然后重新启动 Kestova。")
                      .arg(m_speaker.EngineError());
            break;
    }
    m_speakBox->setEnabled(why.isEmpty());
    m_speakBox->setToolTip(why);
}

void GeneralPage::OnAutostartClicked() {
    m_autostart = !m_autostart;
    const Autostart autostart;
    if (!autostart.Open()) {
        ShowErrorBox(tr("打开注册表出错！"), QString());
        return;
    }
    // An existing entry is left as it is, even when it names another path.
    const bool exists = autostart.Exists();
    // Stays true when the entry already matches the wish, that is, when it exists and is wanted or
    // is absent and unwanted.
    bool done = true;
    if (exists && !m_autostart)
        done = autostart.Remove();
    else if (!exists && m_autostart)
        done = autostart.Create();
    if (!done) {
        ShowErrorBox(tr("打开注册表出错！"), QString());
        return;
    }
    // Reached only once the autostart entry is as wanted. The open_start key in the file follows
    // in OnOK.
    m_config.SetOpenStart(m_autostart);
}

bool GeneralPage::TakeDelay() {
    bool isInteger = false;
    // toInt() also reports failure for an empty text, for "5.5" and for a number too large for an
    // int. " 12 " passes as 12.
    const int delay = m_delayEdit->text().trimmed().toInt(&isInteger);
    QString complaint;
    if (!isInteger)
        complaint = tr("请键入一个整数。");
    else if (delay < kMinDelay || delay > kMaxDelay)
        complaint = tr("“请填入一个在%1和%2之间的整数。”").arg(kMinDelay).arg(kMaxDelay);
    if (!complaint.isEmpty()) {
        ShowMessage(complaint);
        // Focus and selection come after the message is closed, so the next key typed replaces the
        // refused text.
        m_delayEdit->setFocus();
        m_delayEdit->selectAll();
        return false;
    }
    // Set only after both checks, so a refused text leaves the last good delay in place.
    m_delay = delay;
    return true;
}

// Tells the user about a failure itself, so callers only have to stop.
bool GeneralPage::WriteConfig(const QString& key, const QString& value) {
    if (m_config.Write(key, value))
        return true;
    ShowErrorBox(tr("无法写入配置文件 Config.ini，设置未保存！"), QString());
    return false;
}

void GeneralPage::OnOK() {
    // A rejected delay stops here: nothing is written and success is not claimed.
    if (!m_fixedDelay && !TakeDelay())
        return;

    // Each key is written on its own. When a later step stops, the keys already written keep their
    // new values.
    if (!WriteConfig(QStringLiteral("open_start"), QString::number(m_autostart ? 1 : 0)))
        return;

    if (m_customHotKey) {
        const QString letter = m_letterEdit->text();
        if (letter.length() != 1) {
            ShowMessage(tr("定义热键错误！"));
            // Box, flag and letter field stay in step.
            m_customHotKey = false;
            // OnCustomHotKeyClicked flips the flag instead of reading the box, so clearing one
            // without the other would leave them opposed from then on.
            m_customHotKeyBox->setChecked(false);
            m_letterEdit->setEnabled(false);
            return;
        }
        QString hotKey = QStringLiteral("ctrl+alt+") + letter;
        m_config.SetHotKey(hotKey.remove(QLatin1Char(' ')));
    } else {
        m_config.SetHotKey(kDefaultHotKey);
    }
    // The lines below count on this reference showing what the setters have just stored: they set
    // a value and then write it from here.
    const Settings& settings = m_config.Current();
    if (!WriteConfig(QStringLiteral("hot_key"), settings.hotKey))
        return;
    // The desktop's shortcut, when there is one, takes the new letter at once.
    RollCallShortcut::OfThisProgram(*m_keybindings)
        .Update(RollCallShortcut::LetterFor(settings.hotKey));

    m_config.SetSwitchDelay(m_fixedDelay ? kFixedDelay : m_delay);
    m_config.SetDrawMode(static_cast<DrawMode>(m_drawGroup->checkedId()));
    m_config.SetSpeakName(m_speakBox->isChecked());
    // A file without the key draws one student, as it always did; it stays without it.
    const bool drawCountChanged = m_drawCountBox->value() != settings.DrawCount();
    // Must follow the comparison above. With 1 stored and 3 in the box the change is seen and
    // written; stored first, both sides would be 3 and the key would be left out.
    m_config.SetDrawCount(m_drawCountBox->value());
    // The || chain ends at the first failed write, so the user sees one error message and no
    // report of success.
    if (!WriteConfig(QStringLiteral("time_live"), QString::number(settings.switchDelaySeconds)) ||
        !WriteConfig(QStringLiteral("Scoring"),
                     QString::number(static_cast<int>(settings.scoring))) ||
        !WriteConfig(QStringLiteral("DrawMode"),
                     QString::number(static_cast<int>(settings.drawMode))) ||
        !WriteConfig(QStringLiteral("Speak"), QString::number(settings.speakName ? 1 : 0)) ||
        (drawCountChanged &&
         !WriteConfig(QStringLiteral("DrawCount"), QString::number(settings.drawCount))))
        return;

    ShowMessage(tr("设置成功！\r\n\r\n如果修改了全局热键，\r\n        请重启程序！"),
                MessageIcon::Information);
}
