#pragma once

#include "app/UserMessage.h"

#include <QString>
#include <QStringList>

#include <vector>

// Records every message the program would show, instead of showing it.
class RecordingMessageSink : public MessageSink {
public:
    struct Message {
        QString caption;
        QString text;
        MessageIcon icon;
    };

    RecordingMessageSink();
    void Show(const QString& caption, const QString& text, MessageIcon icon) override;
    // Recorded as a message, and answered as SetAnswer said (确定 unless told otherwise).
    bool Confirm(const QString& caption, const QString& text) override;
    void SetAnswer(bool confirm) { m_answer = confirm; }

    const std::vector<Message>& Messages() const { return m_messages; }
    QStringList Texts() const;
    void Clear() { m_messages.clear(); }

private:
    std::vector<Message> m_messages;
    bool m_answer = true;
    ScopedMessageSink m_scope;
};
