#include "rollcall/RollCallController.h"

#include "app/UserMessage.h"
#include "config/ConfigFile.h"
#include "db/RosterStore.h"
#include "platform/FocusReturn.h"
#include "rollcall/GradeBoard.h"
#include "rollcall/RollCallPanel.h"
#include "rollcall/TenPointBoard.h"

RollCallController::RollCallController(ConfigFile& config, RosterStore& store, QObject* parent)
    : QObject(parent), m_config(config), m_store(store) {}

void RollCallController::Start() {
    if (m_onScreen)
        return;
    if (!m_store.IsOpen()) {
        // The guard keeps a second hot key from stacking another message on this one.
        m_onScreen = true;
        ShowRosterUnavailable(tr("点名"));
        m_onScreen = false;
        return;
    }
    const std::unique_ptr<FocusReturn> focus = FocusReturn::Create();
    focus->Remember();
    QPoint openedAt;
    {
        RollCallPanel panel(*this);
        if (!panel.DoModal()) {
            focus->Restore();
            return;
        }
        openedAt = panel.OpenedAt();
    }
    // The close command may have closed the roster while the panel was up.
    if (!m_store.IsOpen())
        return;
    switch (m_config.Current().scoring) {
        case ScoringMode::TenPoint: {
            TenPointBoard board(*this, m_drawn, openedAt);
            board.DoModal();
            break;
        }
        case ScoringMode::Grade: {
            GradeBoard board(*this, m_drawn, openedAt);
            board.DoModal();
            break;
        }
        default:
            break;
    }
    focus->Restore();
}
