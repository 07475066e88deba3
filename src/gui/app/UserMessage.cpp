/*
 * Carries the program's messages to the sink in currentSink, or to standard error when there is
 * none. ShowMessage and ShowErrorBox go through the local Show, while AskUser, and Confirm through
 * it, get back the index of a button. ScopedMessageSink sets the sink for as long as it lives.
 */
#include "app/UserMessage.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {
MessageSink* currentSink = nullptr;
}

QString AppTitle() {
    return QStringLiteral("Kestova");
}

QString ErrorCaption() {
    return QCoreApplication::translate("UserMessage", "Kestova - 出错了");
}

namespace {

void Show(const QString& text, MessageIcon icon, const QString& caption, const QString& details) {
    if (currentSink) {
        currentSink->Show(caption, text, icon, details);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
}

}  // namespace

void ShowMessage(const QString& text, MessageIcon icon, const QString& caption) {
    Show(text, icon, caption, QString());
}

int AskUser(const QString& text, const QStringList& buttons, int cancel, MessageIcon icon,
            const QString& caption, int defaultButton) {
    if (currentSink)
        return currentSink->Ask(caption, text, icon, buttons, cancel, defaultButton);
    // Without a sink nobody can answer, so the question counts as cancelled.
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    return cancel;
}

bool Confirm(const QString& text, const QString& caption) {
    // Index 0 is the confirming button and index 1 the cancelling one, so without a sink the
    // result is false.
    return AskUser(text,
                   {QCoreApplication::translate("UserMessage", "确定"),
                    QCoreApplication::translate("UserMessage", "取消")},
                   1, MessageIcon::Warning, caption) == 0;
}

void ShowRosterUnavailable(const QString& command, const QString& file) {
    ShowMessage(QCoreApplication::translate("UserMessage",
                                            "花名册数据库 %1 没有打开，现在不能%2。\r\n"
                                            "请按打开它时的提示检查该文件，然后重新启动 Kestova。")
                    .arg(QDir::toNativeSeparators(file), command));
}

void ShowErrorBox(const QString& text, const QString& details) {
    // Kept where a helper who looks into the problem finds it, whatever the teacher clicks.
    if (!details.isEmpty())
        std::fprintf(stderr, "kestova: %s\n", qPrintable(details));
    Show(text, MessageIcon::Error, ErrorCaption(), details);
}

// Remembers the sink it replaces, so scopes can nest; they must end in reverse order, or a sink
// whose scope is over is put back.
ScopedMessageSink::ScopedMessageSink(MessageSink* sink) : m_previous(currentSink) {
    currentSink = sink;
}

ScopedMessageSink::~ScopedMessageSink() {
    currentSink = m_previous;
}
