#pragma once

#include "platform/CustomKeybindings.h"

// GNOME's custom keybindings through GIO's GSettings, written to the desktop's settings backend
// (dconf) before each call returns.
class GioCustomKeybindings : public CustomKeybindings {
public:
    bool Available() const override;
    QStringList Paths() const override;
    bool SetPaths(const QStringList& paths) override;
    std::optional<Entry> Read(const QString& path) const override;
    bool Write(const QString& path, const Entry& entry) override;
    bool Reset(const QString& path) override;
};
