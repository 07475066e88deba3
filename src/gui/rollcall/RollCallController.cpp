/*
 * Runs a roll call as a chain of modal windows: Run() opens the panel and, for a student draw,
 * ScoreDrawn() then opens one board per student. m_onScreen marks a roll call in progress; it
 * blocks further starts and lets other commands be refused. m_drawn carries the students from the
 * panel to the boards and the announcement.
 */
#include "rollcall/RollCallController.h"

#include "app/UserMessage.h"
#include "config/ConfigFile.h"
#include "platform/FocusReturn.h"
#include "platform/NameSpeaker.h"
#include "rollcall/GradeBoard.h"
#include "rollcall/RollCallPanel.h"
#include "rollcall/TenPointBoard.h"
#include "roster/RosterStore.h"
#include "settings/SampleClass.h"

namespace {

// The answers to the question about an empty roster, in the order of its buttons.
enum FirstClassChoice { kImportClassList, kLoadSample, kCancel };

}  // namespace

RollCallController::RollCallController(ConfigFile& config, RosterStore& store, NameSpeaker& speaker,
                                       QObject* parent)
    : QObject(parent),
      m_config(config),
      m_store(store),
      m_speaker(speaker),
      m_focus(FocusReturn::Create()) {}

// Defined here because the header only forward-declares FocusReturn, and unique_ptr needs the
// complete type to delete it.
RollCallController::~RollCallController() = default;

bool RollCallController::RefusesDuringRollCall(const QString& command) const {
    const QString refusal = RefusalDuringRollCall(command);
    if (refusal.isEmpty())
        return false;
    ShowMessage(refusal);
    return true;
}

QString RollCallController::RefusalDuringRollCall(const QString& command) const {
    if (!m_onScreen)
        return QString();
    return tr("正在点名，现在不能%1。\r\n请等这次点名和打分结束（面板和打分窗口都关闭）后再试。")
        .arg(command);
}

void RollCallController::Start() {
    Run(Draws::Students);
}

void RollCallController::StartGroupDraw() {
    Run(Draws::Group);
}

void RollCallController::Run(Draws draws) {
    if (m_onScreen)
        return;
    // Must come before the message or the panel, as either can take the focus.
    m_focus->Remember();
    if (!m_store.IsOpen()) {
        // The guard keeps a second hot key from stacking another message on this one.
        m_onScreen = true;
        ShowRosterUnavailable(draws == Draws::Group ? tr("抽一组") : tr("点名"), m_store.File());
        m_onScreen = false;
        m_focus->Restore();
        return;
    }
    QPoint openedAt;
    {
        // The block destroys the panel before any scoring board opens; its position is copied out
        // first, so that the boards can use it.
        RollCallPanel panel(*this, draws);
        if (!panel.DoModal()) {
            m_focus->Restore();
            return;
        }
        openedAt = panel.OpenedAt();
    }
    // The close command may have closed the roster while the panel was up.
    if (!m_store.IsOpen())
        return;
    // A group draw ends with its panel.
    if (draws == Draws::Students)
        ScoreDrawn(openedAt);
    m_focus->Restore();
}

void RollCallController::ScoreDrawn(const QPoint& openedAt) {
    // A copy, so the list being walked stays fixed even if m_drawn is replaced while a modal board
    // runs.
    const std::vector<DrawnStudent> drawn = m_drawn;
    for (size_t next = 0; next < drawn.size(); ++next) {
        // Each board ends the roll call as it closes; the next one takes it up again.
        if (next > 0) {
            if (!m_store.IsOpen())
                return;
            m_onScreen = true;
        }
        // The mode is read for each board, so a change of setting takes effect with the next
        // student.
        switch (m_config.Current().scoring) {
            case ScoringMode::TenPoint: {
                TenPointBoard board(*this, drawn[next], openedAt);
                board.DoModal();
                break;
            }
            case ScoringMode::Grade: {
                GradeBoard board(*this, drawn[next], openedAt);
                board.DoModal();
                break;
            }
            default:
                return;
        }
    }
}

void RollCallController::SetDrawnStudents(std::vector<DrawnStudent> drawn) {
    // An empty list is ignored and the previous draw stays, because Drawn() calls front(), which
    // needs at least one element. The default student in the initial m_drawn serves the same rule.
    if (!drawn.empty())
        m_drawn = std::move(drawn);
}

void RollCallController::AnnounceDrawn() {
    QStringList names;
    for (const DrawnStudent& student : m_drawn)
        names << student.name;
    // All names go out as one text, so two students become "甲，乙" in a single call to the speaker.
    Announce(names.join(QStringLiteral("，")));
}

void RollCallController::Announce(const QString& text) {
    if (m_config.Current().speakName)
        m_speaker.Say(text);
}

bool RollCallController::OfferFirstClass() {
    const int choice = AskUser(tr("名单里还没有学生，无法点名。\r\n\r\n"
                                  "可以导入班级名单（设置 → 导入名单），也可以先载入示例班级："
                                  "40 个虚构的学生，载入后马上开始点名。"),
                               {tr("导入班级名单…"), tr("载入示例班级"), tr("取消")}, kCancel);
    // The answer is compared with FirstClassChoice, so the button texts above must keep the order
    // of that enum.
    switch (choice) {
        case kImportClassList:
            // Import only sends the request, so the roster is still empty for this roll call and
            // the answer is false.
            Q_EMIT ImportRequested();
            return false;
        case kLoadSample:
            // A failed load also returns false, which keeps the roll call from going on.
            return SampleClass::Load(m_store);
        default:
            return false;
    }
}
