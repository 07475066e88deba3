#pragma once

#include <QString>
#include <QStringList>

// Every message the program shows to the teacher passes through here, so that the core (which
// has no widgets) can report, the GUI can show a real message box, and tests can answer.
enum class MessageIcon { Warning, Error, Information };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void Show(const QString& caption, const QString& text, MessageIcon icon) = 0;
    virtual int Ask(const QString& caption, const QString& text, MessageIcon icon,
                    const QStringList& buttons, int cancel) = 0;
};

// The application's title, used as the caption when none is given.
QString AppTitle();

// Shows text with an OK button. With no sink installed the message goes to standard error.
void ShowMessage(const QString& text, MessageIcon icon = MessageIcon::Warning,
                 const QString& caption = AppTitle());

// Shows text with the given buttons, the first one the default, and returns the index of the
// one chosen. Escape or closing the box chooses buttons[cancel], as does having no sink.
int AskUser(const QString& text, const QStringList& buttons, int cancel,
            MessageIcon icon = MessageIcon::Information, const QString& caption = AppTitle());

// Asks the teacher text with 确定 (the default, answered by Enter) and 取消; true for 确定.
// Declined when there is no sink to ask.
bool Confirm(const QString& text, const QString& caption = AppTitle());

// Tells the teacher that a command (点名, 导出成绩 ...) needs the roster, which could not be
// opened at start-up.
void ShowRosterUnavailable(const QString& command);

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
