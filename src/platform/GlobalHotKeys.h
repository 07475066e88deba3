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
    // Whether the desktop may be asked to bind a shortcut it does not hold yet. Set before
    // Register; a desktop that once answered such a request with none is not asked again, for
    // the asking may open its settings. Key grabs need no asking and ignore it.
    virtual void AllowDesktopBind(bool allow) { Q_UNUSED(allow) }

    // Why the last Register failed, for the teacher.
    QString ErrorText() const { return m_errorText; }

    // The implementation of the running session: X11 key grabs, together with the desktop
    // portal's global shortcut on a Wayland session whose portal offers one; or one whose every
    // Register fails with an explanation when there is no X11 connection either.
    static std::unique_ptr<GlobalHotKeys> Create();

Q_SIGNALS:
    void Triggered(int id);
    // The desktop was asked to bind the shortcut and bound none: the keys work at most while a
    // window of the program has the focus.
    void DesktopBindFailed();

protected:
    void SetErrorText(const QString& text) { m_errorText = text; }

private:
    QString m_errorText;
};
