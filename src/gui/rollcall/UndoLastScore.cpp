/*
 * Takes back the newest score that LastUndoable finds for the mode, once the teacher has confirmed
 * its name and result.
 */
#include "rollcall/UndoLastScore.h"

#include "app/RosterMessages.h"
#include "app/UserMessage.h"
#include "roster/RosterStore.h"

#include <QCoreApplication>

void UndoLastScore(RosterStore& store, ScoringMode mode) {
    if (!store.IsOpen()) {
        ShowRosterUnavailable(QCoreApplication::translate("UndoLastScore", "撤销打分"),
                              store.File());
        return;
    }
    const RosterResult<std::optional<HistoryEvent>> last = store.LastUndoable(mode);
    if (!last) {
        RosterMessages::Show(last.error);
        return;
    }
    // A failed lookup has already returned, so an empty optional here means the lookup worked and
    // found nothing.
    if (!*last) {
        ShowMessage(QCoreApplication::translate("UndoLastScore", "没有可以撤销的打分"));
        return;
    }
    const HistoryEvent& score = **last;
    // The two-argument arg fills both places in one pass, so a %2 inside a name stays as text.
    if (!Confirm(QCoreApplication::translate("UndoLastScore", "撤销 %1 的成绩 %2？")
                     .arg(score.name, score.result)))
        return;
    if (const RosterStatus failure = store.Undo(score))
        RosterMessages::Show(*failure);
}
