#pragma once

#include "model/RosterModel.h"
#include "model/RosterSystem.h"

#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <memory>
#include <string>

// One thing a teacher does, run against the model and the store alike. The model says what the
// operation should give and how the roster should then look; the store is driven as the program
// drives it, and after every step the two must agree on everything a teacher can see.
class RosterCommand : public rc::state::Command<RosterModel, RosterSystem> {
public:
    // seconds after the command before: a random few unless told.
    RosterCommand();
    explicit RosterCommand(int seconds) : m_seconds(seconds) {}

    void apply(RosterModel& model) const final;
    void run(const RosterModel& before, RosterSystem& system) const final;
    void show(std::ostream& out) const final;

    // The model's outcome of the command ("ok", an error kind, what was drawn ...), changing the
    // model as the command should change what a teacher sees. model's clock is already set.
    virtual QString Change(RosterModel& model) const = 0;
    // The store's outcome, driving system as the program would; before is the model's state
    // before the command, with the clock set.
    virtual QString Perform(const RosterModel& before, RosterSystem& system) const = 0;
    virtual std::string Name() const = 0;
    // The command's kind, without its arguments: the crash test keeps its timings by it.
    std::string Kind() const { return Name().substr(0, Name().find(' ')); }

    // before with this command's time passed, which Change and Perform start from.
    RosterModel Timed(const RosterModel& before) const;

private:
    int m_seconds;
};

using RosterCommands = rc::state::Commands<RosterCommand::CommandType>;

// Any command that makes sense in the model's state.
rc::Gen<std::shared_ptr<const RosterCommand::CommandType>> GenerateCommand(
    const RosterModel& model);

// All in one second, from the start: 张三 drawn and given 5, then drawn and given 0, Kestova
// started again, and both scores undone. The reset's 0 in 今日 looks like the 0 given.
RosterCommands ZeroUndoneAfterARestart();

// Fails the property, listing the differences, unless the store shows what the model does: the
// open class's roster, the classes and every known name's backups.
void CheckSameView(const RosterModel& expected, RosterSystem& system, const std::string& after);
