#pragma once

#include "platform/GlobalHotKeys.h"

#include <QElapsedTimer>

#include <memory>

// The desktop portal's shortcut and the X11 key grab at once, for a Wayland session. The portal
// may bind nothing (the teacher declined, or a portal of another desktop answers); the grab
// then still gives the key while a window of the program has the focus. Register succeeds when
// either does. One press that reaches the program through both comes out once.
class CombinedHotKeys : public GlobalHotKeys {
    Q_OBJECT

public:
    CombinedHotKeys(std::unique_ptr<GlobalHotKeys> portal, std::unique_ptr<GlobalHotKeys> grab,
                    QObject* parent = nullptr);

    bool Register(int id, int virtualKey) override;
    void Unregister(int id) override;
    void AllowDesktopBind(bool allow) override;

    // A press through the other door within this time is the same press.
    static constexpr int kSamePressMs = 400;

private:
    void OnTriggered(const GlobalHotKeys* door, int id);

    std::unique_ptr<GlobalHotKeys> m_portal;
    std::unique_ptr<GlobalHotKeys> m_grab;
    const GlobalHotKeys* m_lastDoor = nullptr;  // of the last press out, until its pair came
    QElapsedTimer m_sinceLast;
};
