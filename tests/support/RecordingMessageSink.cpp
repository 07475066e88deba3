/*
 * Keeps messages and questions in one list, in the order they arrive, and answers questions
 * without waiting for anyone.
 */
#include "support/RecordingMessageSink.h"

// The scope is the last member, so it is set up after the list and ended before the list is
// destroyed.
RecordingMessageSink::RecordingMessageSink() : m_scope(this) {}

void RecordingMessageSink::Show(const QString& caption, const QString& text, MessageIcon icon,
                                const QString& details) {
    m_messages.push_back({caption, text, icon, {}, details});
}

int RecordingMessageSink::Ask(const QString& caption, const QString& text, MessageIcon icon,
                              const QStringList& buttons, int cancel, int defaultButton) {
    m_messages.push_back({caption, text, icon, buttons, {}, defaultButton});
    // A set answer serves every later question; Clear does not remove it.
    return m_answer.value_or(cancel);
}

QStringList RecordingMessageSink::Texts() const {
    QStringList texts;
    for (const Message& message : m_messages)
        texts << message.text;
    return texts;
}
