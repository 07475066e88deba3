#pragma once

#include <QString>

// Every message the program shows to the teacher passes through here, so that the core (which
// has no widgets) can report, the GUI can show a real message box, and tests can answer.
enum class MessageIcon { Warning, Error, Information };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void Show(const QString& caption, const QString& text, MessageIcon icon) = 0;
    // Asks text with 确定 (the default) and 取消; true for 确定. A sink that cannot ask shows the
    // question and takes it as declined, so that nothing is changed without a yes.
    virtual bool Confirm(const QString& caption, const QString& text) {
        Show(caption, text, MessageIcon::Warning);
        return false;
    }
};

// The application's title, used as the caption when none is given.
QString AppTitle();

// Shows text with an OK button. With no sink installed the message goes to standard error.
void ShowMessage(const QString& text, MessageIcon icon = MessageIcon::Warning,
                 const QString& caption = AppTitle());

// Asks the teacher text with 确定 (the default, answered by Enter) and 取消; true for 确定. With no
// sink installed the question goes to standard error and is declined.
bool Confirm(const QString& text, const QString& caption = AppTitle());

// A database or workbook failure: its description in a box captioned "Error".
void ShowErrorBox(const QString& description);

// Installs a sink for the rest of the scope and restores the previous one afterwards.
class ScopedMessageSink {
public:
    explicit ScopedMessageSink(MessageSink* sink);
    ~ScopedMessageSink();
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

private:
    MessageSink* m_previous;
};
