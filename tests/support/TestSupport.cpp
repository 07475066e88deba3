#include "TestSupport.h"

#include "app/Globals.h"

#include <QDir>
#include <QFile>
#include <QStringList>

ScopedWorkDir::ScopedWorkDir() : m_previous(QDir::currentPath()) {
    QDir::setCurrent(m_dir.path());
}

ScopedWorkDir::~ScopedWorkDir() {
    QDir::setCurrent(m_previous);
}

ScopedEnv::ScopedEnv(const char* name, std::optional<QByteArray> value) : m_name(name) {
    if (qEnvironmentVariableIsSet(name))
        m_previous = qgetenv(name);
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (m_previous)
        qputenv(m_name, *m_previous);
    else
        qunsetenv(m_name);
}

SavedGlobals::SavedGlobals()
    : m_timeLive(g_nTimeLive),
      m_x(g_nX),
      m_y(g_nY),
      m_w(g_nW),
      m_h(g_nH),
      m_scoring(g_nScoring),
      m_chosen(g_nChosen),
      m_rollStep(g_nRollStep),
      m_hotKey(g_strHotKey),
      m_openStart(g_bOpenStart),
      m_onScreen(g_bRollCallOnScreen),
      m_rosterAvailable(g_bRosterAvailable) {}

SavedGlobals::~SavedGlobals() {
    g_nTimeLive = m_timeLive;
    g_nX = m_x;
    g_nY = m_y;
    g_nW = m_w;
    g_nH = m_h;
    g_nScoring = m_scoring;
    g_nChosen = m_chosen;
    g_nRollStep = m_rollStep;
    g_strHotKey = m_hotKey;
    g_bOpenStart = m_openStart;
    g_bRollCallOnScreen = m_onScreen;
    g_bRosterAvailable = m_rosterAvailable;
}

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

QString ReadTextFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void WriteTextFile(const QString& path, const QString& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
}
