#pragma once

#include <QString>
#include <QStringList>

// What a start of the program is asked to do.
struct StartOptions {
    // Start a roll call: in the instance already running, or in this one once it has started.
    bool rollCall = false;
    // Work in the per-user data folder rather than the current working directory.
    bool dataHome = false;
    // The class to work with (--class), or to create when missing and work with (--new-class).
    QString className;
    bool newClass = false;
};

// The program's command line: --roll-call, --data-home, --class, --new-class, --help and
// --version.
class CommandLine {
public:
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };

    // Reads arguments (the first one names the program); never exits the process.
    static CommandLine Parse(const QStringList& arguments);
    // Parse over the process's own arguments. Needs no display: --help works anywhere.
    static CommandLine Parse(int argc, char** argv);

    Action WhatToDo() const { return m_action; }
    StartOptions Options() const { return m_options; }
    // The help, the version line or the complaint, ready to print.
    QString Text() const { return m_text; }

    // Prints Text() (to standard error for a refusal) and returns the exit status: 0, or 2 for
    // a command line that was refused.
    int Report() const;

private:
    Action m_action = Action::Run;
    StartOptions m_options;
    QString m_text;
};
