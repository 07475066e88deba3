#pragma once

#include <QString>

// The per-user folder that holds Config.ini and student.mdb when the program is started from
// the desktop menu: $XDG_DATA_HOME/kestova, by default ~/.local/share/kestova. Launchers start
// programs in whatever folder they like; this one stays the same.
namespace DataHome {

QString Path();

// Creates the folder when missing (readable by its owner only, as it holds the roster) and
// makes it the working directory. On failure the working directory stays as it was and error
// says why.
bool Enter(QString* error);

}  // namespace DataHome
