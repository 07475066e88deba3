/*
 * Takes back the newest undoable score of one scoring mode in a single pass: check the store, look
 * the score up, ask, undo. Each step that cannot go on tells the user and returns; a successful
 * undo shows no message.
 */
#include "rollcall/UndoLastScore.h"

#include "app/UserMessage.h"
#include "db/ScoreLedger.h"

#include <QCoreApplication>

void UndoLastScore(RosterStore& store, ScoringMode mode) {
    if (!store.IsOpen()) {
        ShowRosterUnavailable(QCoreApplication::translate("UndoLastScore", "撤销打分"));
        return;
    }
    ScoreLedger ledger(store);
    const RosterResult<std::optional<HistoryEvent>> last = ledger.LastUndoable(mode);
    if (!last) {
        ShowErrorBox(last.error.description);
        return;
    }
    // The result has two layers: the outer one carries a database error, the inner optional is
    // empty when there is no score to undo.
    if (!*last) {
        ShowMessage(QCoreApplication::translate("UndoLastScore", "没有可以撤销的打分"));
        return;
    }
    const HistoryEvent& score = **last;
    if (!Confirm(QCoreApplication::translate("UndoLastScore", "撤销 %1 的成绩 %2？")
                     .arg(score.name, score.result)))
        return;
    if (const RosterStatus failure = ledger.Undo(score))
        ShowErrorBox(failure->description);
}
