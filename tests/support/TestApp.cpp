/*
 * Opens the roster and reports a failure without ending the test.
 */
#include "support/TestApp.h"

#include <gtest/gtest.h>

void TestApp::OpenRoster() {
    const RosterStatus failure = store.Open(QStringLiteral("ptkz"));
    EXPECT_FALSE(failure) << (failure ? failure->detail.toStdString() : std::string());
}
