#include "support/RecordingMessageSink.h"

RecordingMessageSink::RecordingMessageSink() : m_scope(this) {}

void RecordingMessageSink::Show(const QString& caption, const QString& text, MessageIcon icon) {
    m_messages.push_back({caption, text, icon});
}

bool RecordingMessageSink::Confirm(const QString& caption, const QString& text) {
    m_messages.push_back({caption, text, MessageIcon::Information});
    return m_answer;
}

QStringList RecordingMessageSink::Texts() const {
    QStringList texts;
    for (const Message& message : m_messages)
        texts << message.text;
    return texts;
}
