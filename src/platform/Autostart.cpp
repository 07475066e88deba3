/*
 * Manages one desktop-entry file in the user's autostart folder. The folder and file paths are
 * worked out from the environment at each call, so nothing but the executable path is stored. Open
 * creates the folder and has to succeed before Create, which does not make it; Create then writes
 * the text that DesktopEntry builds through two layers of escaping.
 */
#include "platform/Autostart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The escapes every string value of a desktop entry goes through (applied last).
QString EscapeStringValue(const QString& value) {
    QString escaped;
    for (const QChar c : value) {
        switch (c.unicode()) {
            case '\\':
                escaped += QStringLiteral("\\\\");
                break;
            case '\n':
                escaped += QStringLiteral("\\n");
                break;
            case '\t':
                escaped += QStringLiteral("\\t");
                break;
            case '\r':
                escaped += QStringLiteral("\\r");
                break;
            default:
                escaped += c;
        }
    }
    // Only a leading space needs this, as blanks after the equals sign are dropped on reading. An
    // Exec value starts with a quote, so it matters for Path.
    if (escaped.startsWith(QLatin1Char(' ')))
        escaped.replace(0, 1, QStringLiteral("\\s"));
    return escaped;
}

// One Exec argument: quoted, with the characters that stay special inside quotes escaped, and
// '%' doubled so that it is not read as a field code.
QString QuoteExecArgument(const QString& argument) {
    // The result still goes through EscapeStringValue, which doubles each backslash added here:
    // a$b becomes "a\$b" here and "a\\$b" in the file.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
    }
    return quoted + QLatin1Char('"');
}

QString ConfigHome() {
    // Relative values are invalid by the base-directory rules and are ignored.
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return configured;
    return QDir::homePath() + QStringLiteral("/.config");
}

}  // namespace

Autostart::Autostart(QString executablePath)
    : m_executablePath(executablePath.isEmpty() ? QCoreApplication::applicationFilePath()
                                                : std::move(executablePath)) {}

QString Autostart::FolderPath() const {
    return ConfigHome() + QStringLiteral("/autostart");
}

QString Autostart::EntryPath() const {
    return FolderPath() + QStringLiteral("/kestova.desktop");
}

bool Autostart::Open() const {
    const QString folder = FolderPath();
    if (!QDir().mkpath(folder))
        return false;
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

bool Autostart::Exists() const {
    return QFileInfo::exists(EntryPath());
}

bool Autostart::Create() const {
    QSaveFile file(EntryPath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The write's result needs no check of its own: after a failed write, commit returns false and
    // leaves an earlier entry untouched.
    file.write(DesktopEntry(m_executablePath, QDir::currentPath()).toUtf8());
    return file.commit();
}

bool Autostart::Remove() const {
    // Also false when there is no entry to remove.
    return QFile::remove(EntryPath());
}

QString Autostart::DesktopEntry(const QString& executablePath, const QString& workingDirectory) {
    // Both values go into one arg call, which replaces the markers in a single pass; with chained
    // calls a "%2" inside the executable path would be taken for a marker.
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Kestova\n"
               "Exec=%1\n"
               "Path=%2\n"
               "Terminal=false\n"
               "X-GNOME-Autostart-enabled=true\n")
        .arg(EscapeStringValue(QuoteExecArgument(executablePath)),
             EscapeStringValue(workingDirectory));
}
