/*
 * Passes messages and questions to the sink currently installed, or prints them to standard error
 * when there is none. The helpers go through ShowMessage and AskUser, so they share that fallback.
 * ScopedMessageSink swaps the one current sink, and nested scopes must end in reverse order for
 * each to restore the right one.
 */
#include "app/UserMessage.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
// Not owned: a sink must stay alive while it is installed.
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

int AskUser(const QString& text, const QStringList& buttons, int cancel, MessageIcon icon,
            const QString& caption) {
    if (currentSink)
        return currentSink->Ask(caption, text, icon, buttons, cancel);
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    return cancel;
}

// The buttons are 确定 at index 0 and 取消 at index 1, which is also the cancel answer, so a missing
// sink yields 1 and thus false.
bool Confirm(const QString& text, const QString& caption) {
    return AskUser(text,
                   {QCoreApplication::translate("UserMessage", "确定"),
                    QCoreApplication::translate("UserMessage", "取消")},
                   1, MessageIcon::Warning, caption) == 0;
}

void ShowRosterUnavailable(const QString& command) {
    ShowMessage(QCoreApplication::translate("UserMessage",
                                            "花名册数据库 student.mdb 没有打开，现在不能%1。\r\n"
                                            "请按启动时的提示检查该文件，然后重新启动 Kestova。")
                    .arg(command));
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
