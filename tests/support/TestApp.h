#pragma once

#include "config/ConfigFile.h"
#include "db/RosterStore.h"
#include "rollcall/RollCallController.h"

// What the main window owns for a roll call, in the current working directory: Config.ini as
// the file holds it (defaults when there is none), the roster (opened when asked to) and the
// roll-call state.
struct TestApp {
    ConfigFile config;
    RosterStore store;
    RollCallController rollCall{config, store};

    // Opens (and when missing creates) student.mdb with the default password.
    void OpenRoster();
};
