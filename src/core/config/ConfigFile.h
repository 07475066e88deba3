#pragma once

#include "config/Settings.h"

#include <QObject>
#include <QRect>
#include <QString>

// Config.ini in the working folder: its path, its section, and reading and writing with the
// profile semantics it was designed for (see ProfileFile.h). Holds the settings loaded from it;
// Changed() tells the windows that follow a setting (the scoring mode) that it changed.
class ConfigFile : public QObject {
    Q_OBJECT

public:
    explicit ConfigFile(QString path = QStringLiteral("./Config.ini"), QObject* parent = nullptr);

    const QString& Path() const { return m_path; }
    const Settings& Current() const { return m_settings; }

    // Keeps a file that names a hot key (returns true); otherwise (re)writes the file with the
    // defaults of kSettingKeys followed by the file's other keys of the section, as they were
    // (returns false).
    bool Ensure() const;
    // Reads every key into Current(); missing keys and text parse as zero.
    void Load();
    // Takes the panel rectangle over from the file as it is now: the teacher's last drag was
    // written there.
    const Settings& ReloadPanel();
    // Writes the rectangle into nX, nY, nW, nH; Current() keeps where this roll call's panel
    // opened, which is where its board opens.
    bool WritePanel(const QRect& panel) const;

    // Changes take effect at once; nothing is written.
    void SetScoring(ScoringMode mode);
    void SetDrawMode(DrawMode mode);
    void SetDrawCount(int count);
    void SetSpeakName(bool speak);
    void SetOpenStart(bool openStart);
    void SetHotKey(const QString& hotKey);
    void SetSwitchDelay(int seconds);

    // The database password: the environment variable KESTOVA_DB_PASSWORD when set and not
    // empty, else the key DatabasePassword, else "ptkz". Never written by the program.
    QString DatabasePassword() const;

    // The current class as the key Class holds it; empty (or missing) means the default class.
    // Written only when the teacher switches, so a fresh file keeps just the original keys.
    QString ClassName() const;
    bool SetClassName(const QString& name) const;

    // The key Language as it stands: "zh" or "en" choose the interface's language, anything else
    // leaves it to the desktop (see InterfaceLanguage.h). The program never writes it.
    QString Language() const;

    QString Read(const QString& key) const;
    bool Write(const QString& key, const QString& value) const;

Q_SIGNALS:
    void Changed();

private:
    int ReadInt(const char* key) const;
    void ReadPanel();

    QString m_path;
    Settings m_settings;
};
