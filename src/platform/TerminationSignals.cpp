/*
 * Turns SIGTERM and SIGINT into a Qt signal: the handler writes the signal's number to a pipe,
 * whose notifier wakes the event loop to emit Received outside the handler, where ordinary code
 * may run.
 */
#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace {

constexpr std::array kSignals{SIGTERM, SIGINT};
volatile sig_atomic_t signalPipeWriteEnd = -1;

void OnSignal(int signalNumber) {
    // write may change errno under the code that was interrupted.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (signalPipeWriteEnd >= 0) {
        // A full pipe already holds a wake-up; losing this byte loses nothing.
        [[maybe_unused]] const ssize_t written = write(signalPipeWriteEnd, &byte, 1);
    }
    errno = savedErrno;
}

void SetHandler(int signalNumber, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signalNumber, &action, nullptr);
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    // Non-blocking, so a full pipe cannot hang the handler and the reading loop ends once it is
    // empty.
    if (pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    signalPipeWriteEnd = m_pipe[1];
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::OnPipeReadable);
    for (int signalNumber : kSignals)
        SetHandler(signalNumber, OnSignal);
}

TerminationSignals::~TerminationSignals() {
    if (m_pipe[0] < 0)
        return;
    // Handlers go first, so none writes to a closed descriptor.
    for (int signalNumber : kSignals)
        SetHandler(signalNumber, SIG_DFL);
    signalPipeWriteEnd = -1;
    close(m_pipe[0]);
    close(m_pipe[1]);
}

void TerminationSignals::OnPipeReadable() {
    unsigned char byte = 0;
    int last = 0;
    // Signals waiting together give one emission: 2, then 15, emits 15.
    while (read(m_pipe[0], &byte, 1) == 1)
        last = byte;
    if (last != 0)
        Q_EMIT Received(last);
}
