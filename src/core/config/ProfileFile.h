#pragma once

#include <QList>
#include <QString>

#include <utility>

// A small reader and writer for Windows-style private profile (INI) files, with the semantics
// of the Win32 profile functions that Config.ini was designed for: section and key names are
// matched without regard to case, values are trimmed (and one pair of surrounding quotes
// dropped), a read returns at most ProfileReadLimit bytes, and a write keeps every other line
// in its place, replaces the key in place or appends it at the end of its section, and creates
// the file and the section when they are missing. QSettings reorders keys, so it does not serve.
namespace Profile {

// The Win32 callers read into a 1024-byte buffer: at most 1023 bytes of value come back.
inline constexpr int ProfileReadLimit = 1023;

// The value of key in section, or defaultValue when the file, section or key is missing.
QString ReadString(const QString& path, const QString& section, const QString& key,
                   const QString& defaultValue = QString());

// Every key=value line of section, in file order: the key as written and the value as it stands
// after the equals sign, trimmed (so that writing it back keeps what a read returns).
QList<std::pair<QString, QString>> ReadSection(const QString& path, const QString& section);

// Writes key=value into section; returns false when the file cannot be written.
bool WriteString(const QString& path, const QString& section, const QString& key,
                 const QString& value);

// Parses text as the C function atoi does: leading white space, an optional sign, then the
// decimal digits up to the first other character; no digits give 0. Out-of-range values are
// clamped to the int range.
int Atoi(const QString& text);

}  // namespace Profile
