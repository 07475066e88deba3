#include "platform/SpeechNameSpeaker.h"

#include <QLocale>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>

#include <algorithm>
#include <atomic>

namespace {

// How long the end of the program waits for the speech thread to finish.
constexpr unsigned long kStopWaitMs = 1000;

std::atomic<bool> threadLeftRunning{false};

// speech-dispatcher reports espeak-ng's Mandarin voices with the language code cmn, which
// QLocale does not know, so Qt files them under the C locale: there only the name tells what a
// voice speaks. A name with "+" is the same voice with another timbre.
bool IsNamedChinese(const QVoice& voice) {
    const QString name = voice.name();
    return !name.contains(u'+') && (name.contains(QLatin1String("Mandarin"), Qt::CaseInsensitive) ||
                                    name.contains(QLatin1String("Chinese"), Qt::CaseInsensitive));
}

// A Chinese voice when the engine has one: a locale of the Chinese language (of China first),
// else a voice named so. Otherwise the engine keeps its default voice.
void ChooseChineseVoice(QTextToSpeech& engine) {
    const QList<QLocale> locales = engine.availableLocales();
    auto chinese = std::find_if(locales.begin(), locales.end(), [](const QLocale& locale) {
        return locale.language() == QLocale::Chinese && locale.territory() == QLocale::China;
    });
    if (chinese == locales.end())
        chinese = std::find_if(locales.begin(), locales.end(), [](const QLocale& locale) {
            return locale.language() == QLocale::Chinese;
        });
    if (chinese != locales.end()) {
        engine.setLocale(*chinese);
        return;
    }
    const QVoice desktopDefault = engine.voice();
    engine.setLocale(QLocale::c());
    const QList<QVoice> voices = engine.availableVoices();
    const auto named = std::find_if(voices.begin(), voices.end(), IsNamedChinese);
    if (named != voices.end())
        engine.setVoice(*named);
    else if (!desktopDefault.name().isEmpty())
        engine.setVoice(desktopDefault);
}

}  // namespace

// The engine and every call to it, on the speech thread.
class SpeechWorker : public QObject {
    Q_OBJECT

public:
    void Start() {
        if (QTextToSpeech::availableEngines().isEmpty()) {
            Q_EMIT Started(NameSpeaker::Availability::NoEngine, QString());
            return;
        }
        m_engine = new QTextToSpeech(this);
        // Without a connection every further call would try to start speech-dispatcher again.
        if (m_engine->state() == QTextToSpeech::Error &&
            m_engine->errorReason() == QTextToSpeech::ErrorReason::Initialization) {
            Q_EMIT Started(NameSpeaker::Availability::EngineFailed, m_engine->errorString());
            return;
        }
        ChooseChineseVoice(*m_engine);
        // The engine may report an error for the desktop's language and still speak with the
        // voice chosen above; without any voice it cannot speak at all.
        if (m_engine->voice().name().isEmpty())
            Q_EMIT Started(NameSpeaker::Availability::EngineFailed, m_engine->errorString());
        else
            Q_EMIT Started(NameSpeaker::Availability::Ready, QString());
    }

    void Say(const QString& text) {
        if (m_engine)
            m_engine->say(text);
    }

Q_SIGNALS:
    void Started(NameSpeaker::Availability state, const QString& engineError);

private:
    QTextToSpeech* m_engine = nullptr;
};

SpeechNameSpeaker::SpeechNameSpeaker() = default;

bool SpeechNameSpeaker::ThreadLeftRunning() {
    return threadLeftRunning;
}

SpeechNameSpeaker::~SpeechNameSpeaker() {
    if (!m_thread)
        return;
    m_thread->quit();
    if (m_thread->wait(kStopWaitMs)) {
        delete m_thread;
        return;
    }
    // The engine is slow to start or waits for a speech service that does not answer, and a
    // thread cannot be ended from outside: it is left to end with the program rather than hold
    // up its end (see ThreadLeftRunning).
    threadLeftRunning = true;
    m_thread = nullptr;
}

void SpeechNameSpeaker::Prepare() {
    if (m_thread)
        return;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("speech"));
    m_worker = new SpeechWorker;
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &SpeechWorker::Started, this, &SpeechNameSpeaker::OnStarted);
    m_thread->start();
    QMetaObject::invokeMethod(m_worker, &SpeechWorker::Start, Qt::QueuedConnection);
}

void SpeechNameSpeaker::Say(const QString& text) {
    Prepare();
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, text] { worker->Say(text); }, Qt::QueuedConnection);
}

void SpeechNameSpeaker::OnStarted(Availability state, const QString& engineError) {
    m_state = state;
    m_engineError = engineError;
    Q_EMIT AvailabilityChanged();
}

#include "SpeechNameSpeaker.moc"
