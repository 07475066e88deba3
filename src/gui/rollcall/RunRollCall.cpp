#include "rollcall/RunRollCall.h"

#include "app/Globals.h"
#include "app/UserMessage.h"
#include "platform/FocusReturn.h"
#include "rollcall/GradeBoard.h"
#include "rollcall/RollCallPanel.h"
#include "rollcall/TenPointBoard.h"

void RunRollCall() {
    if (g_bRollCallOnScreen)
        return;
    if (!g_bRosterAvailable) {
        // The flag keeps a second hot key from stacking another message on this one.
        g_bRollCallOnScreen = true;
        ShowMessage(
            QStringLiteral("花名册数据库 student.mdb 没有打开，现在不能点名。\r\n"
                           "请按启动时的提示检查该文件，然后重新启动 Kestova。"));
        g_bRollCallOnScreen = false;
        return;
    }
    const std::unique_ptr<FocusReturn> focus = FocusReturn::Create();
    focus->Remember();
    {
        RollCallPanel panel;
        if (!panel.DoModal()) {
            focus->Restore();
            return;
        }
    }
    // The close command may have closed the roster while the panel was up.
    if (!g_bRosterAvailable)
        return;
    if (g_nScoring == 1) {
        TenPointBoard board;
        board.DoModal();
    } else if (g_nScoring == 2) {
        GradeBoard board;
        board.DoModal();
    }
    focus->Restore();
}
