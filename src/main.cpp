#include "app/CommandLine.h"
#include "app/Kestova.h"
#include "platform/DisplayPlatform.h"

int main(int argc, char** argv) {
    const CommandLine commandLine = CommandLine::Parse(argc, argv);
    if (commandLine.WhatToDo() != CommandLine::Action::Run)
        return commandLine.Report();
    DisplayPlatform::PreferXWayland();
    CKestovaApp app(argc, argv, commandLine.Options());
    app.InitInstance();
    return app.ExitInstance();
}
