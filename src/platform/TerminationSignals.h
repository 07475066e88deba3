#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT (the session logging out, Ctrl+C in a terminal) into a Qt signal
// delivered by the event loop, so that they end the program on the same path as its close
// command. A signal handler may do almost nothing, so it only writes a byte into a pipe.
// One instance per process.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

Q_SIGNALS:
    // The number of the signal that arrived.
    void Received(int signalNumber);

private:
    void OnPipeReadable();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
};
