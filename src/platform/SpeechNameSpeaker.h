#pragma once

#include "platform/NameSpeaker.h"

class QThread;
class SpeechWorker;

// NameSpeaker over Qt's QTextToSpeech. The engine is made on a thread of its own at the first
// Prepare or Say, and every call to it runs there, so that neither its slow start nor a speech
// service that stops answering ever holds up a window.
class SpeechNameSpeaker : public NameSpeaker {
    Q_OBJECT

public:
    SpeechNameSpeaker();
    ~SpeechNameSpeaker() override;

    // Whether a speech thread was left running because its engine did not finish in time, for
    // instance while it waits for a speech service that does not answer. A program that has one
    // must end without the destructors of static objects, which the thread may still be using.
    static bool ThreadLeftRunning();

    Availability State() const override { return m_state; }
    QString EngineError() const override { return m_engineError; }
    void Prepare() override;
    void Say(const QString& text) override;

private:
    void OnStarted(Availability state, const QString& engineError);

    QThread* m_thread = nullptr;
    SpeechWorker* m_worker = nullptr;  // lives on m_thread
    Availability m_state = Availability::Unknown;
    QString m_engineError;
};
