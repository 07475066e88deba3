#pragma once

#include "db/ScoreLedger.h"

#include <QObject>
#include <QPoint>
#include <QString>

class ConfigFile;
class RosterStore;

// One roll call from the door that started it to the end of its scoring board: the panel, then
// the board of the scoring mode. While either is on screen further starts are ignored.
class RollCallController : public QObject {
    Q_OBJECT

public:
    RollCallController(ConfigFile& config, RosterStore& store, QObject* parent = nullptr);

    // The hot key, the tray icon and the floating window all come here.
    void Start();

    bool IsOnScreen() const { return m_onScreen; }
    void SetOnScreen(bool onScreen) { m_onScreen = onScreen; }

    // Steps of the panel's name animation taken so far.
    int RollStep() const { return m_rollStep; }
    void SetRollStep(int step) { m_rollStep = step; }

    const DrawnStudent& Drawn() const { return m_drawn; }
    void SetDrawn(DrawnStudent drawn) { m_drawn = std::move(drawn); }

    ConfigFile& Config() const { return m_config; }
    RosterStore& Store() const { return m_store; }

private:
    ConfigFile& m_config;
    RosterStore& m_store;
    bool m_onScreen = false;
    int m_rollStep = 0;
    DrawnStudent m_drawn;
};
