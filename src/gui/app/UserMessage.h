#pragma once

#include <QString>
#include <QStringList>

// Every message the program shows to the teacher passes through here, so that the core (which
// has no widgets) can report, the GUI can show a real message box, and tests can answer.
enum class MessageIcon { Warning, Error, Information };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // details: the technical account of a failure, shown on request (empty: none).
    virtual void Show(const QString& caption, const QString& text, MessageIcon icon,
                      const QString& details) = 0;
    virtual int Ask(const QString& caption, const QString& text, MessageIcon icon,
                    const QStringList& buttons, int cancel, int defaultButton) = 0;
};

// The application's title, used as the caption when none is given.
QString AppTitle();

// The caption of a box that tells of a failure, in the interface's language.
QString ErrorCaption();

// Shows text with an OK button. With no sink installed the message goes to standard error.
void ShowMessage(const QString& text, MessageIcon icon = MessageIcon::Warning,
                 const QString& caption = AppTitle());

// Shows text with the given buttons and returns the index of the one chosen; buttons[0] is the
// default unless defaultButton says otherwise. Escape or closing the box chooses buttons[cancel],
// as does having no sink.
int AskUser(const QString& text, const QStringList& buttons, int cancel,
            MessageIcon icon = MessageIcon::Information, const QString& caption = AppTitle(),
            int defaultButton = 0);

// Asks the teacher text with 确定 (the default, answered by Enter) and 取消; true for 确定.
// Declined when there is no sink to ask.
bool Confirm(const QString& text, const QString& caption = AppTitle());

// Tells the teacher that a command (点名, 导出成绩 ...) needs the roster file, which could not
// be opened.
void ShowRosterUnavailable(const QString& command, const QString& file);

// A failure: text (what happened and what to do, in the interface's language) in a box
// captioned ErrorCaption(); details (the database's or the system's own words) go to the box's
// details and to standard error.
void ShowErrorBox(const QString& text, const QString& details);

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
