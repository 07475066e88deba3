#pragma once

#include <QObject>
#include <QString>

#include <memory>

// Reads a drawn student's name aloud. Nothing here waits for the speech engine: starting it can
// take seconds (speech-dispatcher starts on demand and lists every voice of every module), and a
// speech service that lost its sound device may never answer at all.
class NameSpeaker : public QObject {
    Q_OBJECT

public:
    enum class Availability {
        Unknown,       // not started yet, or still starting
        Ready,         // speaks
        NoEngine,      // Qt has no text-to-speech plugin
        EngineFailed,  // the engine did not start; EngineError() says why in the engine's words
    };
    Q_ENUM(Availability)

    using QObject::QObject;

    virtual Availability State() const = 0;
    virtual QString EngineError() const = 0;

    // Starts the engine unless it has been started; AvailabilityChanged tells the outcome.
    virtual void Prepare() = 0;
    // Speaks text once, cutting short whatever is still being said; starts the engine first when
    // needed.
    virtual void Say(const QString& text) = 0;

    // Qt's text-to-speech engine on a thread of its own, with a Chinese voice when it has one.
    static std::unique_ptr<NameSpeaker> Create();

Q_SIGNALS:
    void AvailabilityChanged();
};
