#pragma once

#include "support/FakeNameSpeaker.h"

#include "config/ConfigFile.h"
#include "rollcall/RollCallController.h"
#include "roster/RosterStore.h"

// What the application's controller owns for a roll call, in the current working directory:
// Config.ini as the file holds it (defaults when there is none), the roster (opened when asked
// to), a speaker that only records and the roll-call state.
struct TestApp {
    ConfigFile config;
    RosterStore store;
    FakeNameSpeaker speaker;
    RollCallController rollCall{config, store, speaker};

    // Opens (and when missing creates) student.mdb with the default password.
    void OpenRoster();
};
