/*
 * Keeps one GNOME custom keybinding per working folder, reached through the CustomKeybindings
 * object passed in. The entry's path is derived from the folder, so installing, updating and
 * removing find the same entry without remembering anything. An entry counts as installed once its
 * path is in the desktop's list; its contents are stored separately, which is why the order of the
 * two writes matters.
 */
#include "platform/RollCallShortcut.h"

#include "platform/HotKeyMapping.h"
#include "platform/PortalHotKeys.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDir>

namespace {

const QString kListFolder =
    QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/");

// Single quotes, each quote inside written as '\'' (what the desktop's parser takes).
QString Quoted(const QString& text) {
    QString quoted = text;
    // For example, a'b becomes 'a'\''b': the quoting closes, an escaped quote follows, and it
    // opens again.
    quoted.replace(QStringLiteral("'"), QStringLiteral("'\\''"));
    return QStringLiteral("'") + quoted + QStringLiteral("'");
}

}  // namespace

// Only a reference to keybindings is kept, so that object must outlive this one.
RollCallShortcut::RollCallShortcut(CustomKeybindings& keybindings, QString folder,
                                   QString executable)
    : m_keybindings(keybindings),
      m_folder(std::move(folder)),
      m_executable(std::move(executable)) {}

RollCallShortcut RollCallShortcut::OfThisProgram(CustomKeybindings& keybindings) {
    return {keybindings, QDir::currentPath(), QCoreApplication::applicationFilePath()};
}

QString RollCallShortcut::Path() const {
    // Twelve hex digits keep slashes and non-ASCII characters of the folder out of the path. The
    // folder text is hashed as given, so another spelling of it yields another entry.
    const QByteArray hash =
        QCryptographicHash::hash(m_folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return kListFolder + QStringLiteral("kestova-") + QString::fromLatin1(hash) + u'/';
}

QString RollCallShortcut::RefusedDetail() const {
    return QStringLiteral(
               "GSettings refused the custom keybinding %1 or the custom-keybindings "
               "list of org.gnome.settings-daemon.plugins.media-keys (not writable)")
        .arg(Path());
}

QString RollCallShortcut::Command(const QString& executable, const QString& folder) {
    // env -C starts the program in the folder, where it finds that folder's running instance.
    return QStringLiteral("env -C %1 %2 --roll-call").arg(Quoted(folder), Quoted(executable));
}

CustomKeybindings::Entry RollCallShortcut::EntryFor(QChar letter) const {
    return {QCoreApplication::translate("RollCallShortcut", "Kestova 点名"),
            Command(m_executable, m_folder), QStringLiteral("<Control><Alt>") + letter.toLower()};
}

QChar RollCallShortcut::LetterFor(const QString& hotKeySetting) {
    for (const HotKeyMapping::Binding& binding : HotKeyMapping::BindingsFor(hotKeySetting)) {
        // Virtual key codes of letters equal their ASCII capitals, so the code converts directly;
        // the first letter binding wins.
        if (binding.virtualKey >= 'A' && binding.virtualKey <= 'Z')
            return QChar(char16_t(binding.virtualKey));
    }
    return u'A';
}

bool RollCallShortcut::GnomeWaylandSession() {
    const bool wayland =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    // The variable is a colon-separated list: "ubuntu:GNOME" matches through its second part.
    const QStringList desktops =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts);
    return wayland && desktops.contains(QStringLiteral("GNOME"), Qt::CaseInsensitive);
}

bool RollCallShortcut::NeededHere(bool portalFailed) {
    return GnomeWaylandSession() &&
           (portalFailed || !PortalHotKeys::Available(QDBusConnection::sessionBus()));
}

bool RollCallShortcut::Installed() const {
    return m_keybindings.Paths().contains(Path());
}

bool RollCallShortcut::Install(QChar letter) {
    // Contents go first, so the list never gains a path whose entry could not be written.
    if (!m_keybindings.Write(Path(), EntryFor(letter)))
        return false;
    QStringList paths = m_keybindings.Paths();
    if (paths.contains(Path()))
        return true;
    paths << Path();
    return m_keybindings.SetPaths(paths);
}

bool RollCallShortcut::Update(QChar letter) {
    // Having nothing to change counts as success, so false means only a refused write.
    if (!Installed() || m_keybindings.Read(Path()) == EntryFor(letter))
        return true;
    return m_keybindings.Write(Path(), EntryFor(letter));
}

bool RollCallShortcut::Remove() {
    QStringList paths = m_keybindings.Paths();
    // A path that is not listed skips the list write but is still reset, which clears contents
    // left by an Install whose list write failed.
    if (paths.removeAll(Path()) > 0 && !m_keybindings.SetPaths(paths))
        return false;
    return m_keybindings.Reset(Path());
}
