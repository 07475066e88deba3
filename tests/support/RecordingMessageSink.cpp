/*
 * Keeps messages and questions in one list, in call order, so a test can check them afterwards.
 */
#include "support/RecordingMessageSink.h"

RecordingMessageSink::RecordingMessageSink() : m_scope(this) {}

void RecordingMessageSink::Show(const QString& caption, const QString& text, MessageIcon icon) {
    m_messages.push_back({caption, text, icon, {}});
}

int RecordingMessageSink::Ask(const QString& caption, const QString& text, MessageIcon icon,
                              const QStringList& buttons, int cancel) {
    m_messages.push_back({caption, text, icon, buttons});
    // The answer is not used up, and Clear leaves it set, so it serves later questions too.
    return m_answer.value_or(cancel);
}

QStringList RecordingMessageSink::Texts() const {
    QStringList texts;
    for (const Message& message : m_messages)
        texts << message.text;
    return texts;
}
