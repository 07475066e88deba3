#pragma once

#include "app/UserMessage.h"

// Shows the program's messages as modal message boxes, kept above the floating window.
class MessageBoxSink : public MessageSink {
public:
    void Show(const QString& caption, const QString& text, MessageIcon icon,
              const QString& details) override;
    int Ask(const QString& caption, const QString& text, MessageIcon icon,
            const QStringList& buttons, int cancel, int defaultButton) override;
};
