#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <array>

// How a drawn student is scored. The stored number is kept as it is, so a value the program does
// not know (which shows no board) is written back unchanged.
enum class ScoringMode : int { None = 0, TenPoint = 1, Grade = 2 };

// How the roll call picks a student: anyone present each time, each present student once
// before anyone is called again, or anyone present with a chance that falls with the calls of
// the last 30 days.
enum class DrawMode : int { Random = 0, Rounds = 1, LeastCalled = 2 };

// Every key of Config.ini, as one value. Loading validates nothing: the clamps apply where a
// value is used, so that the settings window shows and writes back what the file holds.
struct Settings {
    bool openStart = false;
    QString hotKey = QStringLiteral("ctrl+alt+a");
    int switchDelaySeconds = 5;
    // The roll-call panel as the teacher last left it. Kept as a point and a size: saved
    // numbers may be anything, and a rectangle's far corner could overflow.
    QPoint panelPosition{586, 343};
    QSize panelSize{320, 199};
    ScoringMode scoring = ScoringMode::Grade;
    // Not among the keys of a new Config.ini: a file without it draws as before.
    DrawMode drawMode = DrawMode::Random;
    // Whether the drawn name is read aloud (key Speak, only 1 turns it on); like DrawMode, not
    // among the keys of a new Config.ini.
    bool speakName = false;
    // How many different students one roll call draws (key DrawCount); like DrawMode, not among
    // the keys of a new Config.ini, and 1, the single student, when missing.
    int drawCount = 1;

    bool BoardFollows() const {
        return scoring == ScoringMode::TenPoint || scoring == ScoringMode::Grade;
    }
    // The students a roll call draws, 1 to kMaxDrawCount.
    int DrawCount() const;
    // The switch delay, at least one second.
    int SwitchDelayMs() const;
    // The panel's size, or the default when either side is not positive (a Config.ini holding
    // only a hot key loads 0 for both).
    QSize PanelSize() const;
};

inline constexpr int kMaxDrawCount = 10;

// The keys of a new Config.ini with their defaults, in the order they are written.
struct SettingKey {
    const char* name;
    const char* defaultValue;
};
inline constexpr std::array<SettingKey, 8> kSettingKeys = {{
    {"open_start", "0"},
    {"hot_key", "ctrl+alt+a"},
    {"time_live", "5"},
    {"nX", "586"},
    {"nY", "343"},
    {"nW", "320"},
    {"nH", "199"},
    {"Scoring", "2"},
}};
