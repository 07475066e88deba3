#pragma once

#include "app/UserMessage.h"

// Shows the program's messages as modal message boxes with an OK button, and its questions with
// 确定 and 取消.
class MessageBoxSink : public MessageSink {
public:
    void Show(const QString& caption, const QString& text, MessageIcon icon) override;
    bool Confirm(const QString& caption, const QString& text) override;
};
