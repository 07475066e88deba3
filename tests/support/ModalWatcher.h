#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

// Watches for a modal window (or a scoring board) while a loop runs and hands the first one that
// handle accepts to it (handle returns true when it has dealt with the window).
class ModalWatcher {
public:
    explicit ModalWatcher(std::function<bool(QWidget*)> handle);
    bool Done() const { return m_done; }

private:
    QTimer m_timer;
    std::function<bool(QWidget*)> m_handle;
    bool m_done = false;
};

// A handler for ModalWatcher that acts on windows of class T only.
template <typename T>
std::function<bool(QWidget*)> On(std::function<void(T&)> action) {
    return [action](QWidget* window) {
        auto* typed = qobject_cast<T*>(window);
        if (!typed)
            return false;
        action(*typed);
        return true;
    };
}
