/*
 * Checks how the program's arguments become an action, a set of options and a text to print, and
 * that the built program answers in the same way. A table of ParseCase rows drives
 * CommandLine::Parse inside the test process. A second group starts the real executable through
 * QProcess and compares its exit code and both output streams. The remaining tests hold texts
 * together: the help has to name the options, and the version text has to agree with a label in
 * AboutDialog, with KESTOVA_PROJECT_VERSION as the source of both expectations.
 */
#include "support/TestSupport.h"

#include "app/AboutDialog.h"
#include "app/CommandLine.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// One row of the table: the arguments after the program's name and what Parse must make of them.
// The last two fields have defaults, so rows without a class leave them out. Rows that end in
// help, version or a refusal expect the options untouched, even after a valid one: HelpWins passes
// --roll-call and still expects rollCall to be false.
struct ParseCase {
    const char* name;
    QStringList arguments;
    CommandLine::Action action;
    bool rollCall;
    bool dataHome;
    QString className = {};
    bool newClass = false;
};

class CommandLineParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParse, ChoosesWhatToDo) {
    const ParseCase& c = GetParam();
    // The list starts with the program's own path, as argv does. Parse must skip that entry: a
    // stray word such as student.mdb is refused, but this path is not.
    const CommandLine commandLine =
        CommandLine::Parse(QStringList{QStringLiteral("/usr/bin/kestova")} + c.arguments);
    EXPECT_EQ(commandLine.WhatToDo(), c.action);
    EXPECT_EQ(commandLine.Options().rollCall, c.rollCall);
    EXPECT_EQ(commandLine.Options().dataHome, c.dataHome);
    EXPECT_EQ(commandLine.Options().className, c.className);
    EXPECT_EQ(commandLine.Options().newClass, c.newClass);
    if (c.action == CommandLine::Action::Refuse) {
        EXPECT_TRUE(commandLine.Text().startsWith(QStringLiteral("kestova: ")))
            << commandLine.Text().toStdString();
        EXPECT_TRUE(commandLine.Text().contains(QStringLiteral("Try 'kestova --help'.")));
    }
}

using Action = CommandLine::Action;
// The name of a row becomes the end of its test's name, so it must be unique and consist of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineParse,
    ::testing::Values(
        ParseCase{"Nothing", {}, Action::Run, false, false},
        ParseCase{"RollCall", {QStringLiteral("--roll-call")}, Action::Run, true, false},
        ParseCase{"DataHome", {QStringLiteral("--data-home")}, Action::Run, false, true},
        ParseCase{"Both",
                  {QStringLiteral("--data-home"), QStringLiteral("--roll-call")},
                  Action::Run,
                  true,
                  true},
        ParseCase{"Help", {QStringLiteral("--help")}, Action::ShowHelp, false, false},
        ParseCase{"ShortHelp", {QStringLiteral("-h")}, Action::ShowHelp, false, false},
        ParseCase{"HelpWins",
                  {QStringLiteral("--roll-call"), QStringLiteral("--help")},
                  Action::ShowHelp,
                  false,
                  false},
        ParseCase{"Version", {QStringLiteral("--version")}, Action::ShowVersion, false, false},
        ParseCase{"ShortVersion", {QStringLiteral("-v")}, Action::ShowVersion, false, false},
        ParseCase{"UnknownOption", {QStringLiteral("--rollcall")}, Action::Refuse, false, false},
        ParseCase{"Argument", {QStringLiteral("student.mdb")}, Action::Refuse, false, false},
        ParseCase{
            "OptionValue", {QStringLiteral("--data-home=/tmp")}, Action::Refuse, false, false},
        ParseCase{
            "Class",
            {QStringLiteral("--class"), QStringLiteral("二班"), QStringLiteral("--roll-call")},
            Action::Run,
            true,
            false,
            QStringLiteral("二班")},
        ParseCase{"NewClass",
                  {QStringLiteral("--new-class=三班")},
                  Action::Run,
                  false,
                  false,
                  QStringLiteral("三班"),
                  true},
        ParseCase{"ClassWithoutName", {QStringLiteral("--class")}, Action::Refuse, false, false},
        ParseCase{"BothClasses",
                  {QStringLiteral("--class=a"), QStringLiteral("--new-class=b")},
                  Action::Refuse,
                  false,
                  false}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// The program's own answers, from a process with no display at all: --help and --version must
// not need one, and a refused command line must not start anything.
TEST(CommandLineProgram, AnswersWithoutADisplay) {
    ScopedWorkDir dir;
    // The variables are removed from a copy that is handed to the child, so the test process keeps
    // its own display settings for the widget tests.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // inOutput is a part of the expected text, not the whole of it. onStandardError names the
    // stream that must carry it; the other stream has to stay empty.
    const struct {
        const char* argument;
        int exitCode;
        const char* inOutput;
        bool onStandardError;
    } cases[] = {
        {"--version", 0, "Kestova " KESTOVA_PROJECT_VERSION "\n", false},
        {"--help", 0, "--roll-call", false},
        {"--no-such-option", 2, "Unknown option 'no-such-option'", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(TestPaths::Program(), {QString::fromLatin1(c.argument)});
        // The exit status and code mean nothing while the child still runs, so a timeout of 30
        // seconds ends the test here.
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.exitCode);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        const QString err = QString::fromUtf8(program.readAllStandardError());
        EXPECT_TRUE((c.onStandardError ? err : out).contains(QString::fromUtf8(c.inOutput)))
            << "out: " << out.toStdString() << "\nerr: " << err.toStdString();
        EXPECT_TRUE((c.onStandardError ? out : err).isEmpty());
        EXPECT_TRUE(QDir(dir.Path()).isEmpty()) << "nothing may be written";
    }
}

// The search is for substrings, yet --new-class cannot stand in for --class: it has a single
// hyphen before "class", so both must be listed.
TEST(CommandLineProgram, HelpNamesEveryOption) {
    const QString help =
        CommandLine::Parse(QStringList{QStringLiteral("kestova"), QStringLiteral("--help")}).Text();
    for (const char* option :
         {"--roll-call", "--data-home", "--class", "--new-class", "--help", "--version"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
}

// --version and the about box show one version: the project's, in full and as major.minor.
TEST(CommandLineProgram, VersionAgreesWithTheAboutBox) {
    const QStringList parts = QStringLiteral(KESTOVA_PROJECT_VERSION).split(QLatin1Char('.'));
    // The first two parts are indexed below, so a version without a dot has to stop the test. A
    // version 3.4.5 would give the label "Kestova 3.4 版".
    ASSERT_GE(parts.size(), 2);
    AboutDialog about;
    QStringList labels;
    for (const QLabel* label : about.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Kestova %1.%2 版").arg(parts[0], parts[1])))
        << labels.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(
        CommandLine::Parse(QStringList{QStringLiteral("kestova"), QStringLiteral("-v")}).Text(),
        QStringLiteral("Kestova " KESTOVA_PROJECT_VERSION "\n"));
}

}  // namespace
