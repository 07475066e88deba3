/*
 * Passes each key registration to two backends and merges their triggers into one signal.
 * OnTriggered drops the second report of a press by remembering which backend spoke last and when.
 */
#include "platform/CombinedHotKeys.h"

CombinedHotKeys::CombinedHotKeys(std::unique_ptr<GlobalHotKeys> portal,
                                 std::unique_ptr<GlobalHotKeys> grab, QObject* parent)
    : GlobalHotKeys(parent), m_portal(std::move(portal)), m_grab(std::move(grab)) {
    for (const GlobalHotKeys* door : {m_portal.get(), m_grab.get()}) {
        connect(door, &GlobalHotKeys::Triggered, this,
                [this, door](int id) { OnTriggered(door, id); });
    }
    connect(m_portal.get(), &GlobalHotKeys::DesktopBindFailed, this,
            &GlobalHotKeys::DesktopBindFailed);
}

// Both are called before the results are looked at, so success of the first does not skip the
// second.
bool CombinedHotKeys::Register(int id, int virtualKey) {
    const bool portal = m_portal->Register(id, virtualKey);
    const bool grab = m_grab->Register(id, virtualKey);
    if (!portal && !grab)
        SetErrorText(m_grab->ErrorText());
    return portal || grab;
}

void CombinedHotKeys::Unregister(int id) {
    m_portal->Unregister(id);
    m_grab->Unregister(id);
}

void CombinedHotKeys::AllowDesktopBind(bool allow) {
    m_portal->AllowDesktopBind(allow);
}

void CombinedHotKeys::OnTriggered(const GlobalHotKeys* door, int id) {
    // The other door's report of the press that came out last, once.
    if (m_lastDoor && m_lastDoor != door && m_sinceLast.elapsed() < kSamePressMs) {
        // Forgetting the door lets the next press through at once: portal at 0 ms is emitted, grab
        // at 120 ms dropped, portal at 300 ms emitted. Repeats from the same door are not dropped.
        m_lastDoor = nullptr;
        return;
    }
    m_lastDoor = door;
    m_sinceLast.start();
    Q_EMIT Triggered(id);
}
