#pragma once

#include "platform/CustomKeybindings.h"

#include <QString>

// The desktop keyboard shortcut that starts a roll call of one working folder: one entry among
// the desktop's custom keybindings, at a path of its own for that folder, so that the teacher's
// other shortcuts are never touched.
class RollCallShortcut {
public:
    // folder: the working folder; executable: the program the command starts.
    RollCallShortcut(CustomKeybindings& keybindings, QString folder, QString executable);

    // The shortcut of this process's working folder, starting this process's executable.
    static RollCallShortcut OfThisProgram(CustomKeybindings& keybindings);

    bool Available() const { return m_keybindings.Available(); }
    // Whether the desktop's list holds this folder's entry.
    bool Installed() const;
    // Writes the entry for Ctrl+Alt+letter and adds it to the end of the list when missing.
    bool Install(QChar letter);
    // Rewrites an installed entry whose keys or command differ; does nothing otherwise.
    bool Update(QChar letter);
    // Takes the entry out of the list and clears it.
    bool Remove();

    // The letter of Ctrl+Alt+letter for a hot_key setting: its own when it ends in a letter,
    // else A, as the program's own hot keys do.
    static QChar LetterFor(const QString& hotKeySetting);
    // Whether this is a GNOME session on Wayland: there the program's X11 key grab sees keys only
    // while one of its own windows has the focus, and the desktop's own shortcut works
    // everywhere.
    static bool GnomeWaylandSession();
    // GnomeWaylandSession, and the desktop portal offers no global shortcuts or (portalFailed)
    // bound none.
    static bool NeededHere(bool portalFailed);

    QString Path() const;
    // The technical account of a write the desktop's settings refused, for a message's details.
    QString RefusedDetail() const;
    CustomKeybindings::Entry EntryFor(QChar letter) const;
    // The command: the program in the folder, asked for a roll call, quoted for a shell's parser
    // as the desktop reads it.
    static QString Command(const QString& executable, const QString& folder);

private:
    CustomKeybindings& m_keybindings;
    QString m_folder;
    QString m_executable;
};
