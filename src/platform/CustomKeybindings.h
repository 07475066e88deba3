#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The desktop's own keyboard shortcuts that run a command: GNOME's custom keybindings, a list of
// settings paths (media-keys' custom-keybindings) and at each path an entry with its name,
// command and keys. gsd-media-keys runs them whichever window has the focus, Wayland windows
// included.
class CustomKeybindings {
public:
    struct Entry {
        QString name;
        QString command;
        QString binding;  // "<Control><Alt>a"

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    virtual ~CustomKeybindings() = default;

    // Whether the desktop has these settings at all (their schemas are installed). Where it does
    // not, every other call fails and writes nothing.
    virtual bool Available() const = 0;
    virtual QStringList Paths() const = 0;
    virtual bool SetPaths(const QStringList& paths) = 0;
    virtual std::optional<Entry> Read(const QString& path) const = 0;
    virtual bool Write(const QString& path, const Entry& entry) = 0;
    // Clears the entry at path back to its defaults.
    virtual bool Reset(const QString& path) = 0;

    // The desktop session's, through GIO's GSettings in the module libkestova_gsettings.so,
    // loaded at the first call; where it cannot be loaded, as on a desktop without them.
    static std::unique_ptr<CustomKeybindings> Create();
};
