#pragma once

#include "app/UserMessage.h"

// Shows the program's messages as modal message boxes with an OK button.
class MessageBoxSink : public MessageSink {
public:
    void Show(const QString& caption, const QString& text, MessageIcon icon) override;
};
