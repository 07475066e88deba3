#include "support/RecordingMessageSink.h"

RecordingMessageSink::RecordingMessageSink() : m_scope(this) {}

void RecordingMessageSink::Show(const QString& caption, const QString& text, MessageIcon icon) {
    m_messages.push_back({caption, text, icon});
}

QStringList RecordingMessageSink::Texts() const {
    QStringList texts;
    for (const Message& message : m_messages)
        texts << message.text;
    return texts;
}
