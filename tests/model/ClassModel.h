#pragma once

#include "config/Settings.h"
#include "draw/RoundPicker.h"
#include "roster/RosterError.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <vector>

// A student of the ten-point table as the teacher should see it. todayScores: the history rows
// that set 今日 since this start of the program, latest last, so that an undo gives 今日 back
// only while it shows that score.
struct ModelTenStudent {
    QString name;
    int total = 0;
    int today = 0;
    std::vector<int> todayScores;
};

struct ModelGradeStudent {
    QString name;
    std::array<int, 4> counts{};
    QString today;
    std::vector<int> todayScores;
};

struct ModelHistoryRow {
    QString time;
    ScoringMode mode = ScoringMode::TenPoint;
    int sequence = 0;
    QString name;
    QString result;
    QString previousToday;
    bool undone = false;
};

// The drawn student a board would score: number, name and the draw's history row (an index into
// the history, -1 for none).
struct ModelDrawn {
    ScoringMode mode = ScoringMode::TenPoint;
    int sequence = 0;
    QString name;
    int historyIndex = -1;
};

// What a draw should give: the kind, and for a drawn student who it is and how the round stands.
struct ModelDrawOutcome {
    enum class Kind { Drawn, EmptyRoster, NobodyPresent };
    Kind kind = Kind::Drawn;
    int sequence = 0;
    QString name;
    std::optional<int> leftInRound;
    bool newRound = false;
};

// What a draw of several students should give: each drawn student with the draw's history row,
// in drawn order, and in rounds how the round stands after them, and from which of them on a
// new round began.
struct ModelSeveralOutcome {
    ModelDrawOutcome::Kind kind = ModelDrawOutcome::Kind::Drawn;
    std::vector<ModelDrawn> students;
    std::optional<int> leftInRound;
    bool newRound = false;
    size_t firstOfNewRound = 0;
};

// One roster file as a teacher should see it, with no storage at all: both score tables, the
// rounds, the absent marks and the history. Every operation returns the error the store should
// give, or none, and changes nothing when it gives one.
class ClassModel {
public:
    static constexpr int kMaxNumber = 32767;
    static constexpr int kNameChars = 20;

    std::vector<ModelTenStudent> ten;
    std::vector<ModelGradeStudent> grades;
    std::set<int> calledTen, calledGrade;
    // Each day's absent marks: saving a day's replaces that day's only.
    std::map<QDate, std::set<int>> absent;
    std::vector<ModelHistoryRow> history;  // oldest first: row n is history[n - 1]

    static ClassModel WithNames(const QStringList& names);

    int Count(ScoringMode mode) const;
    QString NameAt(ScoringMode mode, int sequence) const;
    std::set<int>& Called(ScoringMode mode);
    const std::set<int>& Called(ScoringMode mode) const;
    // Sequence numbers of the mode's table present on day, in number order.
    std::vector<int> Present(ScoringMode mode, const QDate& day) const;
    bool AnyAbsent(const QDate& day) const;

    // random stands for the draw's chance: a count n becomes the place random % n.
    ModelDrawOutcome Draw(ScoringMode mode, DrawMode drawMode, quint32 random, const QDate& day,
                          const QString& time, ModelDrawn* drawn);
    // count different students among those present, chosen as the roll call chooses them with
    // the chance source random; which ones is the roll call's choice, the rest is the model's.
    ModelSeveralOutcome DrawSeveral(ScoringMode mode, DrawMode drawMode, int count,
                                    const RoundPicker::RandomIndex& random, const QDate& day,
                                    const QString& time);
    std::optional<RosterErrorKind> ScorePoints(const ModelDrawn& drawn, int score,
                                               const QString& time);
    std::optional<RosterErrorKind> ScoreGrade(const ModelDrawn& drawn, int letter,
                                              const QString& time);
    // The history row Undo would take back in mode, as an index; -1 when none.
    int LastUndoable(ScoringMode mode) const;
    std::optional<RosterErrorKind> Undo(int historyIndex);
    void SetAbsent(const QDate& day, const std::set<int>& sequences);

    // The roster replaced (import or editor): a new round, no absent marks.
    void ForgetRoster();
    void ResetTodayMarks();
    // Today's marks stay, but no score given so far gives 今日 back on an undo.
    void ForgetTodayScores();

private:
    std::optional<RosterErrorKind> Score(const ModelDrawn& drawn, const QString& result,
                                         const QString& time);
    int FindStudent(ScoringMode mode, int sequence, const QString& name) const;
};

// A grade letter's place: A is 0 ... D is 3.
QString GradeLetter(int letter);
