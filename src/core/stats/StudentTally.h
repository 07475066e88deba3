#pragma once

#include <QString>

#include <array>

// What the history says of one student in a period.
struct StudentTally {
    int sequence = 0;  // 序号 in the roster; for a name gone from it, the last 序号 it had
    QString name;
    int calls = 0;                // draws of the student, whatever came of them
    int scores = 0;               // scores given in the period's scoring mode and not taken back
    int points = 0;               // ten-point mode: the sum of those scores
    std::array<int, 4> grades{};  // grade mode: how many of A, B, C, D
    int absentDays = 0;
    QString lastCall;  // 时间 of the newest draw, empty when never called

    // The mean score, 0 without scores.
    double Average() const { return scores > 0 ? double(points) / scores : 0.0; }
};
