#pragma once

#include "platform/CustomKeybindings.h"

// GNOME's custom keybindings from the GSettings module, loaded at the first call: GIO and the
// libraries under it (libmount, libblkid, libselinux) would cost every start a megabyte, and only
// a GNOME session ever asks. Without the module, the desktop has no such settings.
class OnDemandCustomKeybindings : public CustomKeybindings {
public:
    bool Available() const override;
    QStringList Paths() const override;
    bool SetPaths(const QStringList& paths) override;
    std::optional<Entry> Read(const QString& path) const override;
    bool Write(const QString& path, const Entry& entry) override;
    bool Reset(const QString& path) override;

private:
    // The module's keybindings, or nullptr when it cannot be loaded (said once on stderr).
    CustomKeybindings* Loaded() const;

    mutable std::unique_ptr<CustomKeybindings> m_loaded;
    mutable bool m_tried = false;
};
