#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <array>

// How a drawn student is scored. The stored number is kept as it is, so a value the program does
// not know (which shows no board) is written back unchanged.
enum class ScoringMode : int { None = 0, TenPoint = 1, Grade = 2 };

// How the roll call picks a student: anyone present each time, or each present student once
// before anyone is called again.
enum class DrawMode : int { Random = 0, Rounds = 1 };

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

    bool BoardFollows() const {
        return scoring == ScoringMode::TenPoint || scoring == ScoringMode::Grade;
    }
    // The switch delay, at least one second.
    int SwitchDelayMs() const;
    // The panel's size, or the default when either side is not positive (a Config.ini holding
    // only a hot key loads 0 for both).
    QSize PanelSize() const;
};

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
