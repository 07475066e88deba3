#pragma once

#include <QObject>
#include <QString>

#include <memory>

// System-wide Ctrl+Alt+key combinations that reach the program whichever window has the focus.
// Keys are Windows virtual-key codes (see HotKeyMapping).
class GlobalHotKeys : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Claims Ctrl+Alt+key for id. On failure (no such key, another program holds the
    // combination, no X11 session) returns false and leaves the reason in ErrorText().
    virtual bool Register(int id, int virtualKey) = 0;
    // Gives the combination of id back; an id that is not registered is ignored.
    virtual void Unregister(int id) = 0;

    // Why the last Register failed, for the teacher.
    QString ErrorText() const { return m_errorText; }

    // The implementation of the running session: the desktop portal's global shortcut on a
    // Wayland session whose portal offers one, X11 key grabs otherwise, or one whose every
    // Register fails with an explanation when the session is not X11 either.
    static std::unique_ptr<GlobalHotKeys> Create();

Q_SIGNALS:
    void Triggered(int id);

protected:
    void SetErrorText(const QString& text) { m_errorText = text; }

private:
    QString m_errorText;
};
