#pragma once

#include "roster/RosterStore.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

class ConfigFile;
class FocusReturn;
class NameSpeaker;
class RosterStore;

// One roll call from the door that started it to the end of its scoring boards: the panel, then
// the board of the scoring mode for each student drawn, one after another (Esc skips one). A
// group draw shows its panel only. While a panel or a board is on screen further starts are
// ignored.
class RollCallController : public QObject {
    Q_OBJECT

public:
    // What a roll call draws: students, or one of the kept groups.
    enum class Draws { Students, Group };

    RollCallController(ConfigFile& config, RosterStore& store, NameSpeaker& speaker,
                       QObject* parent = nullptr);
    ~RollCallController() override;

    // The hot key, the tray icon and the floating window all come here.
    void Start();
    // 抽一组: the panel draws one of the class's kept groups; no board follows.
    void StartGroupDraw();

    bool IsOnScreen() const { return m_onScreen; }
    // Commands that replace or close the roster wait for no roll call: while the panel or its
    // board is on screen they are refused with a message naming command ("导入名单" ...), so
    // that the score always goes to the roster the student was drawn from. True when refused.
    bool RefusesDuringRollCall(const QString& command) const;
    // The same refusal's text, for a dialog that shows it itself; empty when there is none.
    QString RefusalDuringRollCall(const QString& command) const;
    void SetOnScreen(bool onScreen) { m_onScreen = onScreen; }

    // Steps of the panel's name animation taken so far.
    int RollStep() const { return m_rollStep; }
    void SetRollStep(int step) { m_rollStep = step; }

    // The first student drawn, and all of them.
    const DrawnStudent& Drawn() const { return m_drawn.front(); }
    const std::vector<DrawnStudent>& DrawnStudents() const { return m_drawn; }
    void SetDrawnStudents(std::vector<DrawnStudent> drawn);

    ConfigFile& Config() const { return m_config; }
    RosterStore& Store() const { return m_store; }

    // Reads the drawn students' names aloud when the teacher asked for it (Speak=1); never waits.
    void AnnounceDrawn();
    // The same for any text, such as a group's name.
    void Announce(const QString& text);

    // A roll call found the roster empty: asks the teacher to import a class list (then
    // ImportRequested, for after this roll call) or to load the sample class. True when the
    // sample class has been loaded and the roll call can go on.
    bool OfferFirstClass();

Q_SIGNALS:
    // The teacher chose to import a class list: the settings should open at 导入名单.
    void ImportRequested();

private:
    void Run(Draws draws);
    // The board of the scoring mode for each drawn student in turn.
    void ScoreDrawn(const QPoint& openedAt);

    ConfigFile& m_config;
    RosterStore& m_store;
    NameSpeaker& m_speaker;
    const std::unique_ptr<FocusReturn> m_focus;
    bool m_onScreen = false;
    int m_rollStep = 0;
    std::vector<DrawnStudent> m_drawn{DrawnStudent{}};
};
