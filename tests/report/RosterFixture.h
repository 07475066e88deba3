#pragma once

#include "roster/RosterStore.h"
#include "support/TestSupport.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>

// A roster database in a fresh working directory, open in m_store.
class RosterFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One row of the ten-point table; a missing total stays null.
    void AddTen(int sequence, const QString& name, std::optional<int> total, int today);
    // One row of the grade table; a missing grade stays null.
    void AddGrade(int sequence, const QString& name, int a, int b, int c, int d,
                  std::optional<QString> today);

    // Both tables as in a class after a few lessons: ties, ungraded students, a name with '|'.
    void AddClass();

private:
    ScopedWorkDir m_workDir;

protected:
    RosterStore m_store;
};
