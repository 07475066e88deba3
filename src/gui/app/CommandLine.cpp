/*
 * Turns the arguments into one action together with its options or its text, and leaves acting on
 * them to the caller. Parse keeps the action at Run unless it finds a refusal, a help request or a
 * version request, checked in that order, and only a run gets its options filled. Report prints
 * the text and gives the exit status; for a run the text is empty, so it prints nothing and
 * returns 0.
 */
#include "app/CommandLine.h"

#include "app/AppVersion.h"
#include "app/UserMessage.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

constexpr int kUsageError = 2;

}  // namespace

CommandLine CommandLine::Parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Kestova: random roll call and scores for online lessons.\n\n"
        "Kestova keeps Config.ini and the roster student.mdb in its working folder. A second\n"
        "start for the same folder hands over to the Kestova already running there.\n\n"
        "Several classes: the default class (默认班级) is student.mdb; every other class is a\n"
        "roster of its own in classes/<name>.mdb, with the same password."));
    const QCommandLineOption rollCall(
        QStringLiteral("roll-call"),
        QStringLiteral("Start a roll call in the Kestova running in this folder or, when none "
                       "does, in the per-user folder; Kestova is started first when it is not "
                       "running. Bind this to a key in the desktop's keyboard settings where the "
                       "global hot key cannot work."));
    const QCommandLineOption dataHome(
        QStringLiteral("data-home"),
        QStringLiteral("Work in the per-user folder $XDG_DATA_HOME/kestova (by default "
                       "~/.local/share/kestova, created when missing) instead of the current "
                       "folder. The desktop menu entry starts Kestova this way."));
    const QCommandLineOption className(
        QStringLiteral("class"),
        QStringLiteral("Work with the class <name> (默认班级 for the default one): the Kestova "
                       "running in the folder switches to it, or Kestova starts with it. An "
                       "unknown class is refused with the list of known ones (exit status 2). "
                       "Combines with --roll-call."),
        QStringLiteral("name"));
    const QCommandLineOption newClass(
        QStringLiteral("new-class"),
        QStringLiteral("As --class, creating the class first when it does not exist yet."),
        QStringLiteral("name"));
    // Ordinary options, so the parser prints nothing by itself; the isSet checks below turn them
    // into actions.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOptions({rollCall, dataHome, className, newClass, help, version});

    CommandLine result;
    // Messages show only the file name: "/usr/bin/kestova" complains as "kestova".
    const QString program =
        arguments.isEmpty() ? QStringLiteral("kestova") : QFileInfo(arguments[0]).fileName();
    // parse() reports a failure through its result and errorText(), whereas process() would print
    // the complaint and exit the program.
    const bool parsed = parser.parse(arguments);
    // Goes before stray arguments when the complaint is chosen: "--class a --new-class b c" is
    // told about the two options, not about c.
    const bool bothClasses = parsed && parser.isSet(className) && parser.isSet(newClass);
    // A refusal wins over help and version, so "--help extra" is refused instead of showing the
    // help.
    if (!parsed || !parser.positionalArguments().isEmpty() || bothClasses) {
        result.m_action = Action::Refuse;
        QString complaint = parser.errorText();
        if (parsed)
            complaint = bothClasses ? QStringLiteral("Give either --class or --new-class.")
                                    : QStringLiteral("Unexpected argument '%1'.")
                                          .arg(parser.positionalArguments()[0]);
        // Both texts go in with one arg call, so a "%1" the user typed, quoted in the complaint,
        // is not replaced by the program name.
        result.m_text =
            QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(program, complaint.trimmed());
    } else if (parser.isSet(help)) {
        result.m_action = Action::ShowHelp;
        result.m_text = parser.helpText();
    } else if (parser.isSet(version)) {
        result.m_action = Action::ShowVersion;
        result.m_text = QStringLiteral("%1 %2\n").arg(AppTitle(), AppVersion::Full());
    } else {
        result.m_options.rollCall = parser.isSet(rollCall);
        result.m_options.dataHome = parser.isSet(dataHome);
        result.m_options.newClass = parser.isSet(newClass);
        // "--new-class 3B" gives newClass true and className "3B"; with neither option the name
        // stays empty.
        result.m_options.className = parser.value(result.m_options.newClass ? newClass : className);
    }
    return result;
}

CommandLine CommandLine::Parse(int argc, char** argv) {
    // A core application decodes the arguments as the GUI one will, and names the program in
    // the usage line, without connecting to a display.
    QCoreApplication arguments(argc, argv);
    // The list is read while the local application object still exists. That object is gone on
    // return, which leaves room for the GUI application, as only one may exist at a time.
    return Parse(QCoreApplication::arguments());
}

int CommandLine::Report() const {
    // Converted first, because fwrite needs the length in bytes, and the Chinese characters of the
    // help can take several each.
    const QByteArray text = m_text.toLocal8Bit();
    std::FILE* stream = m_action == Action::Refuse ? stderr : stdout;
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stream);
    std::fflush(stream);
    return m_action == Action::Refuse ? kUsageError : 0;
}
