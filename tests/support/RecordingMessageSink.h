#pragma once

#include "app/UserMessage.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Records every message the program would show, instead of showing it.
class RecordingMessageSink : public MessageSink {
public:
    struct Message {
        QString caption;
        QString text;
        MessageIcon icon;
        QStringList buttons;
        QString details;
        int defaultButton = 0;
    };

    RecordingMessageSink();
    void Show(const QString& caption, const QString& text, MessageIcon icon,
              const QString& details) override;
    // Records the question and gives the answer set by AnswerWith, else the cancel button.
    int Ask(const QString& caption, const QString& text, MessageIcon icon,
            const QStringList& buttons, int cancel, int defaultButton) override;
    void AnswerWith(int button) { m_answer = button; }

    const std::vector<Message>& Messages() const { return m_messages; }
    QStringList Texts() const;
    void Clear() { m_messages.clear(); }

private:
    std::vector<Message> m_messages;
    std::optional<int> m_answer;
    ScopedMessageSink m_scope;
};
