#include "rollcall/UndoLastScore.h"

#include "app/UserMessage.h"
#include "db/ScoreLedger.h"

#include <QCoreApplication>

void UndoLastScore(RosterStore& store, ScoringMode mode) {
    if (!store.IsOpen()) {
        ShowRosterUnavailable(QCoreApplication::translate("UndoLastScore", "撤销打分"),
                              store.File());
        return;
    }
    ScoreLedger ledger(store);
    const RosterResult<std::optional<HistoryEvent>> last = ledger.LastUndoable(mode);
    if (!last) {
        ShowErrorBox(
            QCoreApplication::translate(
                "UndoLastScore",
                "打分记录没有读出来，现在不能撤销。请稍后再试；如果仍然不行，请重新启动 Kestova。"),
            last.error.description);
        return;
    }
    if (!*last) {
        ShowMessage(QCoreApplication::translate("UndoLastScore", "没有可以撤销的打分"));
        return;
    }
    const HistoryEvent& score = **last;
    if (!Confirm(QCoreApplication::translate("UndoLastScore", "撤销 %1 的成绩 %2？")
                     .arg(score.name, score.result)))
        return;
    if (const RosterStatus failure = ledger.Undo(score))
        ShowErrorBox(QCoreApplication::translate(
                         "UndoLastScore",
                         "没有撤销，成绩保持原样。请稍后再试；如果仍然不行，请重新启动 Kestova。"),
                     failure->description);
}
