#include "app/CommandLine.h"
#include "app/KestovaApp.h"
#include "platform/DisplayPlatform.h"
#include "platform/SpeechNameSpeaker.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const CommandLine commandLine = CommandLine::Parse(argc, argv);
    if (commandLine.WhatToDo() != CommandLine::Action::Run)
        return commandLine.Report();
    DisplayPlatform::PreferXWayland();
    KestovaApp app(argc, argv, commandLine.Options());
    const int exitCode = app.Run();
    if (SpeechNameSpeaker::ThreadLeftRunning()) {
        // The speech thread may still use what the destructors of static objects would free.
        // Only our own streams are flushed: the speech library's socket stream stays locked by
        // the thread that waits on it.
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(exitCode);
    }
    return exitCode;
}
