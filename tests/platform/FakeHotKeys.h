#pragma once

#include "platform/GlobalHotKeys.h"

#include <map>
#include <set>

// Hot keys for tests: records what is registered, fails where told to, and presses on request.
class FakeHotKeys : public GlobalHotKeys {
public:
    bool Register(int id, int virtualKey) override {
        if (m_held.count(virtualKey) != 0) {
            SetErrorText(QStringLiteral("held by another program"));
            return false;
        }
        m_registered[id] = virtualKey;
        return true;
    }
    void Unregister(int id) override { m_registered.erase(id); }
    void AllowDesktopBind(bool allow) override { m_bindAllowed = allow; }
    bool BindAllowed() const { return m_bindAllowed; }

    // Combinations with this key fail to register from now on.
    void HoldElsewhere(int virtualKey) { m_held.insert(virtualKey); }
    // The teacher presses the combination of id; only a registered one arrives.
    void Press(int id) {
        if (m_registered.count(id) != 0)
            Q_EMIT Triggered(id);
    }
    const std::map<int, int>& Registered() const { return m_registered; }

private:
    std::map<int, int> m_registered;  // id -> virtual-key code
    std::set<int> m_held;
    bool m_bindAllowed = true;
};
