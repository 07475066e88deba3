/*
 * Forwards each call to the implementation in the gsettings module, which is loaded by whichever
 * call comes first and then kept. If loading fails, queries come back empty and changes return
 * false, the same answers a desktop without these settings gives.
 */
#include "platform/OnDemandCustomKeybindings.h"

#include "platform/ProgramModule.h"

#include <cstdio>

std::unique_ptr<CustomKeybindings> CustomKeybindings::Create() {
    return std::make_unique<OnDemandCustomKeybindings>();
}

CustomKeybindings* OnDemandCustomKeybindings::Loaded() const {
    if (!m_tried) {
        // Set before the attempt, so a failed load is neither repeated nor reported again by later
        // calls.
        m_tried = true;
        QString error;
        // The entry point of GSettingsModule.cpp.
        m_loaded = ProgramModule::Make<CustomKeybindings>(QStringLiteral("gsettings"),
                                                          "kestova_custom_keybindings", &error);
        if (!m_loaded)
            std::fprintf(stderr, "kestova: GNOME's keyboard settings are out of reach: %s\n",
                         qPrintable(error));
    }
    return m_loaded.get();
}

bool OnDemandCustomKeybindings::Available() const {
    // Loaded() has to stand on the left: m_loaded is null until it has run, and && skips the call
    // when it stays null.
    return Loaded() && m_loaded->Available();
}

QStringList OnDemandCustomKeybindings::Paths() const {
    return Loaded() ? m_loaded->Paths() : QStringList();
}

bool OnDemandCustomKeybindings::SetPaths(const QStringList& paths) {
    return Loaded() && m_loaded->SetPaths(paths);
}

std::optional<CustomKeybindings::Entry> OnDemandCustomKeybindings::Read(const QString& path) const {
    return Loaded() ? m_loaded->Read(path) : std::nullopt;
}

bool OnDemandCustomKeybindings::Write(const QString& path, const Entry& entry) {
    return Loaded() && m_loaded->Write(path, entry);
}

bool OnDemandCustomKeybindings::Reset(const QString& path) {
    return Loaded() && m_loaded->Reset(path);
}
