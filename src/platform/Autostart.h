#pragma once

#include <QString>

// The desktop session's autostart entry for this program, the XDG counterpart of a value under
// the Windows "Run" registry key: $XDG_CONFIG_HOME/autostart/kestova.desktop (by default
// ~/.config/autostart). The entry starts the program in the working directory it was made from,
// so that it finds the same Config.ini and student.mdb.
class Autostart {
public:
    // executablePath is the program to start; empty means this process's executable.
    explicit Autostart(QString executablePath = QString());

    // Makes sure the autostart folder exists and is a writable folder.
    bool Open() const;
    bool Exists() const;
    // Writes the entry for the current working directory; false when it cannot be written.
    bool Create() const;
    bool Remove() const;

    QString FolderPath() const;
    QString EntryPath() const;

    // The text of a desktop entry that starts executablePath in workingDirectory.
    static QString DesktopEntry(const QString& executablePath, const QString& workingDirectory);

private:
    QString m_executablePath;
};
