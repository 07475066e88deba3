/*
 * Plays a roll call on plain containers: a draw picks a sequence number and appends a history row
 * with an empty result, scoring fills that row in or appends another, and Undo reverses a scored
 * row. Sequence numbers count from 1, while the vectors behind them count from 0. ModelDrawn and
 * todayScores refer to history rows by index, so rows here are appended or edited in place and not
 * removed. Scoring and undoing look the student up again by number and name, since the roster may
 * have changed after the draw.
 */
#include "model/ClassModel.h"

#include "draw/WeightedPicks.h"

#include <algorithm>

QString GradeLetter(int letter) {
    return QString(QChar(u'A' + letter));
}

// Both tables get the same names in the same order, so a sequence number means the same student in
// either mode.
ClassModel ClassModel::WithNames(const QStringList& names) {
    ClassModel roster;
    for (const QString& name : names) {
        roster.ten.push_back({name, 0, 0, {}});
        roster.grades.push_back({name, {}, QString(), {}});
    }
    return roster;
}

int ClassModel::Count(ScoringMode mode) const {
    return int(mode == ScoringMode::TenPoint ? ten.size() : grades.size());
}

// sequence must lie in 1 to Count(mode); it is not checked here, which is why FindStudent tests
// the range first.
QString ClassModel::NameAt(ScoringMode mode, int sequence) const {
    return mode == ScoringMode::TenPoint ? ten[size_t(sequence - 1)].name
                                         : grades[size_t(sequence - 1)].name;
}

std::set<int>& ClassModel::Called(ScoringMode mode) {
    return mode == ScoringMode::TenPoint ? calledTen : calledGrade;
}

const std::set<int>& ClassModel::Called(ScoringMode mode) const {
    return mode == ScoringMode::TenPoint ? calledTen : calledGrade;
}

bool ClassModel::AnyAbsent(const QDate& day) const {
    return absent.contains(day);
}

// Absent marks carry no mode, so one day's marks apply to both tables. A day without marks gives
// the whole roster.
std::vector<int> ClassModel::Present(ScoringMode mode, const QDate& day) const {
    std::vector<int> present;
    const auto marks = absent.find(day);
    for (int sequence = 1; sequence <= Count(mode); ++sequence) {
        if (marks == absent.end() || !marks->second.contains(sequence))
            present.push_back(sequence);
    }
    return present;
}

ModelDrawOutcome ClassModel::Draw(ScoringMode mode, DrawMode drawMode, quint32 random,
                                  const QDate& day, const QString& time, ModelDrawn* drawn) {
    ModelDrawOutcome outcome;
    const int count = Count(mode);
    if (count == 0) {
        outcome.kind = ModelDrawOutcome::Kind::EmptyRoster;
        return outcome;
    }
    if (drawMode == DrawMode::Random && !AnyAbsent(day)) {
        // Nobody is away: the draw of old, a number from 1 to the roster size.
        outcome.sequence = int(random % quint32(count)) + 1;
    } else {
        const std::vector<int> present = Present(mode, day);
        if (present.empty()) {
            outcome.kind = ModelDrawOutcome::Kind::NobodyPresent;
            return outcome;
        }
        // With 2, 5 and 6 present, a random of 7 gives place 7 % 3 = 1, student 5.
        if (drawMode == DrawMode::Random) {
            outcome.sequence = present[random % present.size()];
        } else {
            std::vector<int> uncalled;
            for (const int sequence : present) {
                if (!Called(mode).contains(sequence))
                    uncalled.push_back(sequence);
            }
            // The round ends once everyone present has been called; an absent student still
            // uncalled does not hold it open. With 1, 3 and 4 present, 1 called and a random of 5,
            // uncalled is {3, 4}, place 5 % 2 = 1 draws 4, and one is left.
            if (uncalled.empty()) {
                outcome.newRound = true;
                uncalled = present;
                Called(mode).clear();
            }
            outcome.sequence = uncalled[random % uncalled.size()];
            outcome.leftInRound = int(uncalled.size()) - 1;
            Called(mode).insert(outcome.sequence);
        }
    }
    outcome.name = NameAt(mode, outcome.sequence);
    // The empty result marks a draw not yet scored; Score looks for it when it decides whether to
    // reuse the row.
    history.push_back({time, mode, outcome.sequence, outcome.name, {}, {}, false});
    *drawn = {mode, outcome.sequence, outcome.name, int(history.size()) - 1};
    return outcome;
}

ModelSeveralOutcome ClassModel::DrawSeveral(ScoringMode mode, DrawMode drawMode, int count,
                                            const RoundPicker::RandomIndex& random,
                                            const QDate& day, const QString& time) {
    ModelSeveralOutcome outcome;
    if (Count(mode) == 0) {
        outcome.kind = ModelDrawOutcome::Kind::EmptyRoster;
        return outcome;
    }
    const std::vector<int> present = Present(mode, day);
    if (present.empty()) {
        outcome.kind = ModelDrawOutcome::Kind::NobodyPresent;
        return outcome;
    }
    const bool inRounds = drawMode == DrawMode::Rounds;
    // The picks are places in present, not sequence numbers. Called must still be as it was before
    // this draw, because the choice depends on it.
    const std::vector<size_t> picks =
        inRounds ? WeightedPicks::PickSeveralUncalled(present, Called(mode), count, random).indices
                 : WeightedPicks::PickSeveral(present.size(), {}, count, random).indices;
    if (inRounds) {
        // Those present not yet called come first; once they are all taken, the round starts
        // anew with the next one drawn.
        const auto uncalled = size_t(std::count_if(
            present.begin(), present.end(), [&](int s) { return !Called(mode).contains(s); }));
        // Five present, two of them uncalled and count 4: 2 < 4, so a new round starts at pick 2,
        // the third student. The cap at present.size() keeps a count larger than the class from
        // announcing a round that never starts.
        outcome.newRound = uncalled < std::min(size_t(count), present.size());
        outcome.firstOfNewRound = outcome.newRound ? uncalled : 0;
    }
    for (size_t i = 0; i < picks.size(); ++i) {
        const int sequence = present[picks[i]];
        if (inRounds) {
            // Cleared just before the new round's first student is added, so those who finished
            // the old round count as uncalled again. In the example above Called ends with picks 2
            // and 3, which leaves three in the round.
            if (outcome.newRound && i == outcome.firstOfNewRound)
                Called(mode).clear();
            Called(mode).insert(sequence);
        }
        history.push_back({time, mode, sequence, NameAt(mode, sequence), {}, {}, false});
        outcome.students.push_back(
            {mode, sequence, NameAt(mode, sequence), int(history.size()) - 1});
    }
    if (inRounds) {
        outcome.leftInRound = int(std::count_if(present.begin(), present.end(),
                                                [&](int s) { return !Called(mode).contains(s); }));
    }
    return outcome;
}

// The place in the table counted from 0, or -1 when that number is out of range or now belongs to
// another name.
int ClassModel::FindStudent(ScoringMode mode, int sequence, const QString& name) const {
    if (sequence < 1 || sequence > Count(mode) || NameAt(mode, sequence) != name)
        return -1;
    return sequence - 1;
}

std::optional<RosterErrorKind> ClassModel::Score(const ModelDrawn& drawn, const QString& result,
                                                 const QString& time) {
    const int row = FindStudent(drawn.mode, drawn.sequence, drawn.name);
    if (row < 0)
        return RosterErrorKind::StudentGone;
    QString previous;
    if (drawn.mode == ScoringMode::TenPoint) {
        ModelTenStudent& student = ten[size_t(row)];
        const int points = result.toInt();
        // Tested before anything is written, so a refusal leaves the table and history alone:
        // 32760 + 7 still fits, 32760 + 8 does not.
        if (student.total + points > kMaxNumber)
            return RosterErrorKind::CounterFull;
        previous = QString::number(student.today);
        student.total += points;
        student.today = points;
    } else {
        ModelGradeStudent& student = grades[size_t(row)];
        // A to D map to places 0 to 3; result must be one of these, as counts has just four
        // places.
        int& counter = student.counts[size_t(result[0].unicode() - u'A')];
        if (counter + 1 > kMaxNumber)
            return RosterErrorKind::CounterFull;
        previous = student.today;
        ++counter;
        student.today = result;
    }
    int index = drawn.historyIndex;
    // The draw's own row is used for its first score. Scoring the same draw again, or one with
    // index -1, appends a row, so each score can be undone separately.
    if (index >= 0 && index < int(history.size()) && history[size_t(index)].result.isEmpty()) {
        history[size_t(index)].result = result;
        history[size_t(index)].previousToday = previous;
    } else {
        history.push_back({time, drawn.mode, drawn.sequence, drawn.name, result, previous, false});
        index = int(history.size()) - 1;
    }
    if (drawn.mode == ScoringMode::TenPoint)
        ten[size_t(row)].todayScores.push_back(index);
    else
        grades[size_t(row)].todayScores.push_back(index);
    return std::nullopt;
}

std::optional<RosterErrorKind> ClassModel::ScorePoints(const ModelDrawn& drawn, int score,
                                                       const QString& time) {
    return Score(drawn, QString::number(score), time);
}

std::optional<RosterErrorKind> ClassModel::ScoreGrade(const ModelDrawn& drawn, int letter,
                                                      const QString& time) {
    return Score(drawn, GradeLetter(letter), time);
}

// Skips unscored draws, undone rows and the other mode's rows, so repeated undos step back through
// one mode's scores.
int ClassModel::LastUndoable(ScoringMode mode) const {
    for (int i = int(history.size()) - 1; i >= 0; --i) {
        const ModelHistoryRow& row = history[size_t(i)];
        if (row.mode == mode && !row.result.isEmpty() && !row.undone)
            return i;
    }
    return -1;
}

namespace {

// Takes the score back from 今日 only while 今日 still shows it.
template <typename Student, typename Value>
void GiveTodayBack(Student& student, int historyIndex, const Value& previous) {
    // Scores 5 and then 8 leave 今日 at 8; undoing the 8 restores 5, and undoing the 5 restores what
    // stood before. After ForgetTodayScores the list is empty and 今日 stays as it is.
    if (student.todayScores.empty() || student.todayScores.back() != historyIndex)
        return;
    student.todayScores.pop_back();
    student.today = previous;
}

}  // namespace

// historyIndex must be a valid index of a scored row not yet undone, as LastUndoable returns.
std::optional<RosterErrorKind> ClassModel::Undo(int historyIndex) {
    ModelHistoryRow& score = history[size_t(historyIndex)];
    const int row = FindStudent(score.mode, score.sequence, score.name);
    if (row < 0)
        return RosterErrorKind::StudentGone;
    if (score.mode == ScoringMode::TenPoint) {
        ModelTenStudent& student = ten[size_t(row)];
        // Held at 0: a total of 3 less a score of 5 gives 0, not -2.
        student.total = std::max(student.total - score.result.toInt(), 0);
        GiveTodayBack(student, historyIndex, score.previousToday.toInt());
    } else {
        ModelGradeStudent& student = grades[size_t(row)];
        int& counter = student.counts[size_t(score.result[0].unicode() - u'A')];
        counter = std::max(counter - 1, 0);
        GiveTodayBack(student, historyIndex, score.previousToday);
    }
    score.undone = true;
    return std::nullopt;
}

void ClassModel::SetAbsent(const QDate& day, const std::set<int>& sequences) {
    // An empty set removes the day, because AnyAbsent asks only whether the day has an entry.
    if (sequences.empty())
        absent.erase(day);
    else
        absent[day] = sequences;
}

// These sets hold bare sequence numbers, which would point at other students in a new roster.
void ClassModel::ForgetRoster() {
    calledTen.clear();
    calledGrade.clear();
    absent.clear();
}

void ClassModel::ResetTodayMarks() {
    // Without this, undoing an earlier score would write an old mark over the cleared one.
    ForgetTodayScores();
    for (ModelTenStudent& student : ten)
        student.today = 0;
    for (ModelGradeStudent& student : grades)
        student.today.clear();
}

void ClassModel::ForgetTodayScores() {
    for (ModelTenStudent& student : ten)
        student.todayScores.clear();
    for (ModelGradeStudent& student : grades)
        student.todayScores.clear();
}
