#include "model/CrashRun.h"
#include "model/RosterCommands.h"
#include "model/SqlcipherCli.h"
#include "roster/ClassFolder.h"

#include <QElapsedTimer>
#include <QTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>

// Random sequences of a teacher's operations against the model (RosterModel), shrunk to a
// shortest failing one. Without RC_PARAMS the runs are short enough for every build of the
// test loop; KESTOVA_MODEL_SECONDS=300 runs each property for five minutes (README, Tests).

namespace {

// Few students, so that the same ones are drawn and scored again and again.
const QStringList kNames = {QStringLiteral("张三"), QStringLiteral("O'Brien"),
                            QStringLiteral("😀小明")};
// A quote in the password: the key reaches the engine whole, and the tool's key line doubles it.
const QString kPassword = QStringLiteral("pt'kz");
const QDateTime kStart(QDate(2027, 1, 4), QTime(8, 0));

// Runs property as RC_PARAMS says, with the test's own sizes where it names none. With
// KESTOVA_MODEL_SECONDS set, a campaign: batches of sequences with fresh seeds, larger unless
// RC_PARAMS says otherwise, until that many seconds have passed or one fails.
void CheckProperty(const std::string& id, int maxSuccess, int maxSize,
                   const std::function<void()>& property) {
    rc::detail::TestParams params = rc::detail::configuration().testParams;
    const std::string given = std::getenv("RC_PARAMS") ? std::getenv("RC_PARAMS") : "";
    const int campaignSeconds = qEnvironmentVariableIntValue("KESTOVA_MODEL_SECONDS");
    if (given.find("max_success") == std::string::npos)
        params.maxSuccess = maxSuccess;
    if (given.find("max_size") == std::string::npos)
        params.maxSize = campaignSeconds > 0 ? maxSize * 2 : maxSize;
    rc::detail::TestMetadata metadata;
    metadata.id = id;
    metadata.description = id;
    QElapsedTimer clock;
    clock.start();
    std::random_device seeds;
    int sequences = 0;
    do {
        const rc::detail::TestResult result = rc::detail::checkTestable(property, metadata, params);
        std::ostringstream message;
        rc::detail::printResultMessage(result, message);
        if (!result.template is<rc::detail::SuccessResult>()) {
            FAIL() << message.str() << "\n(after " << sequences << " sequences passed)";
            return;
        }
        sequences += params.maxSuccess;
        std::cout << id << ": " << message.str() << std::endl;
        params.seed = (quint64(seeds()) << 32) | seeds();
    } while (clock.elapsed() < qint64(campaignSeconds) * 1000);
    std::cout << id << ": " << sequences << " sequences of up to " << params.maxSize
              << " commands in " << clock.elapsed() / 1000 << " s" << std::endl;
}

// Every class's file as the sqlcipher tool reads it: the key line first, a clean integrity
// check, both score tables row by row, and the history's size.
void CheckWithTool(const RosterModel& model, const RosterSystem& system) {
    QStringList files;
    for (const QString& name : model.ClassNames())
        files << ClassFolder::FileOf(name);
    std::rotate(files.begin(), files.begin() + files.indexOf(ClassFolder::FileOf(model.current)),
                files.begin() + files.indexOf(ClassFolder::FileOf(model.current)) + 1);
    const auto read = SqlcipherCli::Query(
        system.Folder(), files, kPassword,
        QStringLiteral("PRAGMA {db}.integrity_check;"
                       "SELECT 序号, 姓名, 总分, 今日 FROM {db}._name_ten ORDER BY rowid;"
                       "SELECT '-';"
                       "SELECT 序号, 姓名, A, B, C, D, 今日 FROM {db}._name_abc ORDER BY rowid;"
                       "SELECT '-';"
                       "SELECT count(*) FROM {db}._history;"));
    for (const QString& name : model.ClassNames()) {
        const ClassModel& roster = model.classes.at(name);
        const TeacherView view = ViewOf(roster, model.now.date());
        QStringList expected = {QStringLiteral("ok")};
        expected << view.aspects.at(QStringLiteral("ten-point table")) << QStringLiteral("-")
                 << view.aspects.at(QStringLiteral("grade table")) << QStringLiteral("-")
                 << QString::number(roster.history.size());
        const auto found = read.find(ClassFolder::FileOf(name));
        const QStringList seen = found == read.end() ? QStringList() : found->second;
        RC_ASSERT(seen.join(u'\n').toStdString() == expected.join(u'\n').toStdString());
    }
}

void RunSequence() {
    const int oldCopies = *rc::gen::element(0, 0, 23);
    const RosterModel initial = RosterModel::Initial(kNames, oldCopies, kStart);
    const RosterCommands commands = *rc::state::gen::commands(initial, &GenerateCommand);
    RosterSystem system(kNames, oldCopies, kStart, kPassword);
    CheckSameView(initial, system, "the start");
    rc::state::runAll(commands, initial, system);
    RosterModel final = initial;
    rc::state::applyAll(commands, final);
    CheckWithTool(final, system);
}

QStringList Union(const QStringList& a, const QStringList& b) {
    QStringList names = a;
    for (const QString& name : b) {
        if (!names.contains(name))
            names << name;
    }
    return names;
}

const QString kBackupsOf = QStringLiteral("backups of ");

// The classes and their rosters, without the backups.
TeacherView RostersOnly(TeacherView view) {
    std::erase_if(view.aspects,
                  [](const auto& aspect) { return aspect.first.startsWith(kBackupsOf); });
    return view;
}

const ModelBackup* FindCopy(const std::vector<ModelBackup>& copies, const QString& key) {
    for (const ModelBackup& copy : copies) {
        if (copy.Key() == key)
            return &copy;
    }
    return nullptr;
}

// Whether other holds the same copy under any name: the same file name and the same contents.
bool KeptIn(const RosterModel& other, const ModelBackup& copy, const QDate& day) {
    for (const auto& [name, copies] : other.backups) {
        const ModelBackup* same = FindCopy(copies, copy.Key());
        if (same && ViewOf(same->roster, day) == ViewOf(copy.roster, day))
            return true;
    }
    return false;
}

// The backups a kill leaves beside the roster state `chosen` (the state before the command or
// after it; other is the other one). A backup is taken before a change, and old copies are
// pruned one by one: a kill may leave the new copy without the change, or some old copies
// unpruned. But every copy listed is one of the two states', and every copy both states keep is
// listed, under the name its class has in `chosen`. Sets chosen's backups to those listed, or
// says what is wrong.
std::string AdoptBackups(RosterModel& chosen, const RosterModel& other, const TeacherView& seen,
                         const QStringList& names, const QDate& day) {
    std::string wrong;
    for (const QString& name : names) {
        const auto listed = seen.aspects.find(kBackupsOf + name);
        const QStringList keys = listed == seen.aspects.end() ? QStringList() : listed->second;
        std::vector<ModelBackup> adopted;
        for (const QString& key : keys) {
            const ModelBackup* copy = FindCopy(chosen.BackupsOf(name), key);
            if (!copy)
                copy = FindCopy(other.BackupsOf(name), key);
            if (copy)
                adopted.push_back(*copy);
            else
                wrong += "  " + name.toStdString() +
                         " lists a copy of neither state: " + key.toStdString() + "\n";
        }
        for (const ModelBackup& copy : chosen.BackupsOf(name)) {
            if (!keys.contains(copy.Key()) && KeptIn(other, copy, day))
                wrong += "  " + name.toStdString() + " lacks its copy " + copy.Key().toStdString() +
                         "\n";
        }
        chosen.backups[name] = adopted;
    }
    return wrong;
}

// Runs command in a child killed part-way, then requires the files to show every roster and
// the classes as they were before the command or as they are after it, never a mix, with the
// backups of that state (AdoptBackups), and the program to start again on that state.
void CrashDuring(const RosterCommand& command, int killAt, RosterModel& model,
                 RosterSystem& system) {
    const RosterModel before = command.Timed(model);
    RosterModel after = before;
    command.Change(after);
    system.now = before.now;
    system.store.Close();
    const CrashRun::Outcome outcome = CrashRun::KillBeforeChange(
        [&] { system.OpenCurrent(); }, [&] { command.Perform(before, system); }, killAt);
    RC_ASSERT(!outcome.childFailed);
    RC_CLASSIFY(outcome.finished, "the command finished before the kill");

    const QStringList names = Union(before.KnownNames(), after.KnownNames());
    const QDate day = before.now.date();
    const TeacherView seen = system.ViewAndRestart(names, day);
    const std::string where =
        "killed before change " + std::to_string(killAt) + " of " + command.Name();
    const bool isAfter = RostersOnly(seen) == RostersOnly(after.FullView(day, names));
    if (!isAfter && !(RostersOnly(seen) == RostersOnly(before.FullView(day, names))))
        RC_FAIL(where + ", the rosters show a mix:\n  against the state before:\n" +
                RostersOnly(before.FullView(day, names)).DifferenceFrom(seen).toStdString() +
                "  against the state after:\n" +
                RostersOnly(after.FullView(day, names)).DifferenceFrom(seen).toStdString());
    RosterModel chosen = isAfter ? after : before;
    if (const std::string wrong = AdoptBackups(chosen, isAfter ? before : after, seen, names, day);
        !wrong.empty())
        RC_FAIL(where + ", the rosters as " + (isAfter ? "after" : "before") +
                " it, but the backups:\n" + wrong);
    model = chosen;
    model.Restart();
    system.now = model.now;
    system.current = model.current;
    RC_ASSERT(!system.OpenCurrent());
    CheckSameView(model, system, "the start after the kill");
}

// A sequence whose last command is killed part-way.
void RunSequenceWithCrash() {
    const int oldCopies = *rc::gen::element(0, 23);
    const RosterModel initial = RosterModel::Initial(kNames, oldCopies, kStart);
    const RosterCommands commands = *rc::state::gen::commands(initial, &GenerateCommand);
    RC_PRE(!commands.empty());
    // Most operations change files a few times, a restart of many classes a few dozen; a point
    // past the end lets the command finish.
    const int killAt = *rc::gen::resize(100, rc::gen::inRange(1, 17));
    RosterSystem system(kNames, oldCopies, kStart, kPassword);
    RosterModel model = initial;
    for (size_t i = 0; i + 1 < commands.size(); ++i) {
        commands[i]->run(model, system);
        commands[i]->apply(model);
    }
    CrashDuring(static_cast<const RosterCommand&>(*commands.back()), killAt, model, system);
}

TEST(RosterModel, EveryStepShowsWhatTheModelDoes) {
    CheckProperty("RosterModel/EveryStepShowsWhatTheModelDoes", 100, 15, RunSequence);
}

TEST(RosterModel, AZeroUndoneAfterARestartLeavesTheResetToday) {
    const RosterModel initial = RosterModel::Initial(kNames, 0, kStart);
    RosterSystem system(kNames, 0, kStart, kPassword);
    try {
        rc::state::runAll(ZeroUndoneAfterARestart(), initial, system);
    } catch (const rc::detail::CaseResult& failure) {
        FAIL() << failure.description;
    }
}

TEST(RosterModel, AKilledOperationLeavesTheStateBeforeOrAfterIt) {
    CheckProperty("RosterModel/AKilledOperationLeavesTheStateBeforeOrAfterIt", 30, 8,
                  RunSequenceWithCrash);
}

}  // namespace
