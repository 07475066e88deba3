#include "app/UserMessage.h"

#include <cstdio>

namespace {
MessageSink* g_sink = nullptr;
}

QString AppTitle() {
    return QStringLiteral("Kestova");
}

void ShowMessage(const QString& text, MessageIcon icon, const QString& caption) {
    if (g_sink) {
        g_sink->Show(caption, text, icon);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
}

void ShowErrorBox(const QString& description) {
    ShowMessage(description, MessageIcon::Error, QStringLiteral("Error"));
}

ScopedMessageSink::ScopedMessageSink(MessageSink* sink) : m_previous(g_sink) {
    g_sink = sink;
}

ScopedMessageSink::~ScopedMessageSink() {
    g_sink = m_previous;
}
