/*
 * Keeps the program's settings in memory and in one section of an INI file, which it reaches
 * through Profile. Ensure() prepares the file and leaves m_settings alone, so Load() has to follow
 * it. The setters change only memory, while WritePanel(), SetClassName() and Write() change only
 * the file, so the two can differ until the next Load() or ReloadPanel(). The class, the language
 * and a password not taken from the environment are read from the file at each call.
 */
#include "config/ConfigFile.h"

#include "config/ProfileFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("Kestova");
constexpr char kPasswordEnvironment[] = "KESTOVA_DB_PASSWORD";
constexpr char kDefaultPassword[] = "ptkz";

bool IsSettingKey(const QString& name) {
    return std::ranges::any_of(kSettingKeys, [&name](const SettingKey& key) {
        return name.compare(QLatin1String(key.name), Qt::CaseInsensitive) == 0;
    });
}

}  // namespace

ConfigFile::ConfigFile(QString path, QObject* parent) : QObject(parent), m_path(std::move(path)) {}

bool ConfigFile::Ensure() const {
    QList<std::pair<QString, QString>> kept;
    if (QFileInfo::exists(m_path)) {
        // A blank "hot_key=" reads as empty too, and so counts as no hot key.
        if (!Read(QStringLiteral("hot_key")).isEmpty())
            return true;
        // Without a hot key the window and scoring settings are not trusted: they go back to the
        // defaults. Keys the teacher sets by hand before a first start (the database password,
        // the class, the language ...) are no part of that and stay.
        for (const auto& entry : Profile::ReadSection(m_path, kSection)) {
            // A read finds a key's first line, and so keeps that one.
            const bool seen = std::ranges::any_of(kept, [&entry](const auto& other) {
                return other.first.compare(entry.first, Qt::CaseInsensitive) == 0;
            });
            // The setting keys are left out because their defaults are written below; DrawMode,
            // DrawCount and Speak are not in kSettingKeys and so survive.
            if (!IsSettingKey(entry.first) && !seen)
                kept.append(entry);
        }
        // Must come after the entries are collected: whatever is not in kept goes with the file,
        // comments and other sections included.
        QFile::remove(m_path);
    }
    for (const SettingKey& key : kSettingKeys)
        Write(QLatin1String(key.name), QLatin1String(key.defaultValue));
    for (const auto& [key, value] : kept)
        Write(key, value);
    return false;
}

void ConfigFile::Load() {
    m_settings.openStart = ReadInt("open_start") != 0;
    m_settings.hotKey = Read(QStringLiteral("hot_key"));
    m_settings.switchDelaySeconds = ReadInt("time_live");
    ReadPanel();
    m_settings.scoring = static_cast<ScoringMode>(ReadInt("Scoring"));
    // 1 asks for rounds and 2 for the least called; a missing key or any other number is the
    // plain draw.
    switch (ReadInt("DrawMode")) {
        case 1:
            m_settings.drawMode = DrawMode::Rounds;
            break;
        case 2:
            m_settings.drawMode = DrawMode::LeastCalled;
            break;
        default:
            m_settings.drawMode = DrawMode::Random;
    }
    m_settings.drawCount = ReadInt("DrawCount");
    // Unlike open_start, where any nonzero number means on: Speak=2 stays off.
    m_settings.speakName = ReadInt("Speak") == 1;
    // Emitted last, so that a slot finds every field already loaded.
    Q_EMIT Changed();
}

void ConfigFile::ReadPanel() {
    m_settings.panelPosition = {ReadInt("nX"), ReadInt("nY")};
    m_settings.panelSize = {ReadInt("nW"), ReadInt("nH")};
}

const Settings& ConfigFile::ReloadPanel() {
    ReadPanel();
    return m_settings;
}

bool ConfigFile::WritePanel(const QRect& panel) const {
    bool written = true;
    // Write() stands before "&& written" so that one failed key does not keep the remaining ones
    // from being written.
    for (const auto& [key, value] : {std::pair{"nX", panel.left()},
                                     {"nY", panel.top()},
                                     {"nW", panel.width()},
                                     {"nH", panel.height()}})
        written = Write(QLatin1String(key), QString::number(value)) && written;
    return written;
}

// The one setter that signals; the early return keeps a repeated choice from emitting Changed()
// again.
void ConfigFile::SetScoring(ScoringMode mode) {
    if (m_settings.scoring == mode)
        return;
    m_settings.scoring = mode;
    Q_EMIT Changed();
}

void ConfigFile::SetDrawMode(DrawMode mode) {
    m_settings.drawMode = mode;
}

void ConfigFile::SetDrawCount(int count) {
    m_settings.drawCount = count;
}

void ConfigFile::SetSpeakName(bool speak) {
    m_settings.speakName = speak;
}

void ConfigFile::SetOpenStart(bool openStart) {
    m_settings.openStart = openStart;
}

void ConfigFile::SetHotKey(const QString& hotKey) {
    m_settings.hotKey = hotKey;
}

void ConfigFile::SetSwitchDelay(int seconds) {
    m_settings.switchDelaySeconds = seconds;
}

QString ConfigFile::DatabasePassword() const {
    const QString fromEnvironment = qEnvironmentVariable(kPasswordEnvironment);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString fromFile = Read(QStringLiteral("DatabasePassword"));
    // A blank DatabasePassword counts as missing, so the result is never empty.
    return fromFile.isEmpty() ? QString::fromLatin1(kDefaultPassword) : fromFile;
}

QString ConfigFile::ClassName() const {
    // Unquoting keeps spaces inside the quotes, so Class=" 3A " needs this second trim to give
    // "3A".
    return Read(QStringLiteral("Class")).trimmed();
}

bool ConfigFile::SetClassName(const QString& name) const {
    return Write(QStringLiteral("Class"), name);
}

QString ConfigFile::Language() const {
    return Read(QStringLiteral("Language"));
}

QString ConfigFile::Read(const QString& key) const {
    return Profile::ReadString(m_path, kSection, key);
}

bool ConfigFile::Write(const QString& key, const QString& value) const {
    return Profile::WriteString(m_path, kSection, key, value);
}

// A missing key reads as an empty string, which Atoi() turns into 0.
int ConfigFile::ReadInt(const char* key) const {
    return Profile::Atoi(Read(QLatin1String(key)));
}
