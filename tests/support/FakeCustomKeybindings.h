#pragma once

#include "platform/CustomKeybindings.h"

#include <map>

// The desktop's custom keybindings in memory, with or without the desktop's schemas.
class FakeCustomKeybindings : public CustomKeybindings {
public:
    explicit FakeCustomKeybindings(bool available = true) : m_available(available) {}

    // From now on every change fails, as with settings that are not writable.
    void RefuseChanges() { m_refusing = true; }

    bool Available() const override { return m_available; }
    QStringList Paths() const override { return m_paths; }
    bool SetPaths(const QStringList& paths) override {
        if (!m_available || m_refusing)
            return false;
        m_paths = paths;
        ++m_writes;
        return true;
    }
    std::optional<Entry> Read(const QString& path) const override {
        const auto found = m_entries.find(path);
        if (!m_available || found == m_entries.end())
            return m_available ? std::optional<Entry>(Entry{}) : std::nullopt;
        return found->second;
    }
    bool Write(const QString& path, const Entry& entry) override {
        if (!m_available || m_refusing)
            return false;
        m_entries[path] = entry;
        ++m_writes;
        return true;
    }
    bool Reset(const QString& path) override {
        if (!m_available || m_refusing)
            return false;
        m_entries.erase(path);
        ++m_writes;
        return true;
    }

    // Every change made, of the list or of an entry.
    int Writes() const { return m_writes; }
    const std::map<QString, Entry>& Entries() const { return m_entries; }

private:
    bool m_available;
    bool m_refusing = false;
    QStringList m_paths;
    std::map<QString, Entry> m_entries;
    int m_writes = 0;
};
