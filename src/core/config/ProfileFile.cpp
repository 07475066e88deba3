/*
 * Reads and edits INI files as lists of lines, so that a write can leave the lines it does not
 * target in their place. Each read or write loads the whole file again through Load(), and nothing
 * is cached between calls. Readers and writer recognise sections and keys through the same
 * helpers, SectionName(), KeyName() and SameName(). Atoi() stands apart and works on text alone.
 */
#include "config/ProfileFile.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <climits>
#include <optional>

namespace Profile {
namespace {

struct Lines {
    QStringList lines;
    // Holds for a new file; Load() changes it only when the text has bare "\n" breaks and no
    // "\r\n" at all.
    QString newline = QStringLiteral("\r\n");
    bool endsWithNewline = true;
};

std::optional<Lines> Load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromUtf8(file.readAll());
    Lines result;
    if (!text.contains(QStringLiteral("\r\n")) && text.contains(QLatin1Char('\n')))
        result.newline = QStringLiteral("\n");
    result.lines = text.split(QLatin1Char('\n'));
    for (QString& line : result.lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // Splitting "a\nb\n" gives "a", "b" and an empty string; that last piece is dropped, or each
    // write would add a blank line.
    result.endsWithNewline = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
    if (result.endsWithNewline && !result.lines.isEmpty())
        result.lines.removeLast();
    return result;
}

// The section name of a "[name]" line, or nothing for any other line.
std::optional<QString> SectionName(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    // Without a closing bracket the rest of the line is the name: "[Kestova" still opens Kestova.
    return (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
}

// The key of a "key=value" line, or nothing.
std::optional<QString> KeyName(const QString& line) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0 || line.trimmed().startsWith(QLatin1Char(';')))
        return std::nullopt;
    return line.left(equals).trimmed();
}

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString Unquote(QString value) {
    value = value.trimmed();
    // The size check keeps a lone quote as it is; only a matching pair is dropped, and spaces
    // inside it stay.
    if (value.size() >= 2 &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

QString TruncateUtf8(const QString& value, int maxBytes) {
    QByteArray bytes = value.toUtf8();
    if (bytes.size() <= maxBytes)
        return value;
    // bytes[cut] is the first byte to go; while it is a continuation byte, the cut moves back to
    // that character's start. One letter followed by three-byte characters, cut at 1023, ends at
    // 1021.
    qsizetype cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
        --cut;  // never split a character
    return QString::fromUtf8(bytes.left(cut));
}

}  // namespace

QString ReadString(const QString& path, const QString& section, const QString& key,
                   const QString& defaultValue) {
    const std::optional<Lines> file = Load(path);
    if (!file)
        return TruncateUtf8(defaultValue, ProfileReadLimit);
    bool inSection = false;
    for (const QString& line : file->lines) {
        if (const auto name = SectionName(line)) {
            inSection = SameName(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        // The first match ends the search even when its value is blank, so defaultValue then does
        // not apply.
        if (const auto name = KeyName(line); name && SameName(*name, key))
            return TruncateUtf8(Unquote(line.mid(line.indexOf(QLatin1Char('=')) + 1)),
                                ProfileReadLimit);
    }
    return TruncateUtf8(defaultValue, ProfileReadLimit);
}

QList<std::pair<QString, QString>> ReadSection(const QString& path, const QString& section) {
    QList<std::pair<QString, QString>> entries;
    const std::optional<Lines> file = Load(path);
    if (!file)
        return entries;
    bool inSection = false;
    for (const QString& line : file->lines) {
        if (const auto name = SectionName(line)) {
            inSection = SameName(*name, section);
            continue;
        }
        // Unlike ReadString(), this keeps quotes, full length and repeated keys.
        if (const auto name = KeyName(line); inSection && name)
            entries.append({*name, line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed()});
    }
    return entries;
}

bool WriteString(const QString& path, const QString& section, const QString& key,
                 const QString& value) {
    Lines file = Load(path).value_or(Lines{});
    const QString entry = key + QLatin1Char('=') + value;

    qsizetype sectionLine = -1;
    // Also tells how the search ended: -2 means the key was replaced in place, and a value from 0
    // up is the line to insert after.
    qsizetype lastEntry = -1;  // last non-blank line of the section
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        const QString& line = file.lines[i];
        if (const auto name = SectionName(line)) {
            if (sectionLine >= 0)
                break;
            // Starting at the header puts the first key of an empty section right below it.
            if (SameName(*name, section))
                sectionLine = lastEntry = i;
            continue;
        }
        if (sectionLine < 0)
            continue;
        if (const auto name = KeyName(line); name && SameName(*name, key)) {
            file.lines[i] = entry;
            lastEntry = -2;
            break;
        }
        // Blank lines do not count, so a new key goes above the blank lines that separate this
        // section from the next.
        if (!line.trimmed().isEmpty())
            lastEntry = i;
    }
    if (sectionLine < 0) {
        file.lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    } else if (lastEntry >= 0) {
        file.lines.insert(lastEntry + 1, entry);
    }

    // The new text goes to a temporary file that replaces the old one only in commit(); a failed
    // write makes commit() return false and leaves the old file intact.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QString text = file.lines.join(file.newline);
    text += file.newline;
    out.write(text.toUtf8());
    return out.commit();
}

int Atoi(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') ||
                               (text[i] >= QLatin1Char('\t') && text[i] <= QLatin1Char('\r'))))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    long long value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        // The limit is the magnitude of INT_MIN, so "-2147483648" stays exact. Stopping beyond it
        // keeps long digit runs from overflowing: "99999999999" stops at 9999999999 and is clamped
        // to INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace Profile
