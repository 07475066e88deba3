#include "app/CommandLine.h"
#include "app/KestovaApp.h"
#include "platform/DisplayPlatform.h"

int main(int argc, char** argv) {
    const CommandLine commandLine = CommandLine::Parse(argc, argv);
    if (commandLine.WhatToDo() != CommandLine::Action::Run)
        return commandLine.Report();
    DisplayPlatform::PreferXWayland();
    KestovaApp app(argc, argv, commandLine.Options());
    app.InitInstance();
    return app.ExitInstance();
}
