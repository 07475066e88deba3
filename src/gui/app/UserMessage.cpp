#include "app/UserMessage.h"

#include <cstdio>

namespace {
MessageSink* currentSink = nullptr;
}

QString AppTitle() {
    return QStringLiteral("Kestova");
}

void ShowMessage(const QString& text, MessageIcon icon, const QString& caption) {
    if (currentSink) {
        currentSink->Show(caption, text, icon);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
}

bool Confirm(const QString& text, const QString& caption) {
    if (currentSink)
        return currentSink->Confirm(caption, text);
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    return false;
}

void ShowErrorBox(const QString& description) {
    ShowMessage(description, MessageIcon::Error, QStringLiteral("Error"));
}

ScopedMessageSink::ScopedMessageSink(MessageSink* sink) : m_previous(currentSink) {
    currentSink = sink;
}

ScopedMessageSink::~ScopedMessageSink() {
    currentSink = m_previous;
}
