#pragma once

#include "platform/NameSpeaker.h"

#include <QStringList>

// A speaker for tests: records what it is asked to say and reports the availability it is told.
class FakeNameSpeaker : public NameSpeaker {
public:
    Availability State() const override { return m_state; }
    QString EngineError() const override { return m_engineError; }
    void Prepare() override { ++m_prepared; }
    void Say(const QString& text) override { m_said << text; }

    // The engine reports state from now on, as the real one does once it has started.
    void Report(Availability state, const QString& engineError = QString()) {
        m_state = state;
        m_engineError = engineError;
        Q_EMIT AvailabilityChanged();
    }
    const QStringList& Said() const { return m_said; }
    int Prepared() const { return m_prepared; }

private:
    Availability m_state = Availability::Ready;
    QString m_engineError;
    QStringList m_said;
    int m_prepared = 0;
};
