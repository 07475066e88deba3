/*
 * Raises SIGTERM and SIGINT in the test's own process and checks that each is reported once, from
 * the event loop and not from inside the signal handler.
 */
#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <signal.h>

namespace {

TEST(TerminationSignals, TermAndIntArriveThroughTheEventLoop) {
    for (int signalNumber : {SIGTERM, SIGINT}) {
        TerminationSignals termination;
        std::vector<int> received;
        QObject::connect(&termination, &TerminationSignals::Received,
                         [&](int number) { received.push_back(number); });
        ASSERT_EQ(raise(signalNumber), 0);
        // The handler only wrote to the pipe: nothing has happened yet.
        EXPECT_TRUE(received.empty());
        QElapsedTimer clock;
        clock.start();
        // The time limit makes a signal that never arrives fail the check below instead of hanging
        // the test.
        while (received.empty() && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        EXPECT_EQ(received, std::vector<int>{signalNumber});
    }
}

}  // namespace
