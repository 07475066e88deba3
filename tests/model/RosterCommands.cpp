/*
 * Runs random roster commands against a simple model and the real store, and fails as soon as the
 * two disagree. GenerateCommand picks a command that fits the model's state. Each command has
 * Change for the model and Perform for the store, both returning a short text; RosterCommand::run
 * compares the texts, then CheckSameView compares what a teacher would see. Drawn students wait as
 * boards in two queues, one in the model and one in the system, and scores and skips take the
 * front one. Random choices are fixed when a command is built, so running it again gives the same
 * result.
 */
#include "model/RosterCommands.h"

#include "draw/RollCallDraw.h"
#include "roster/ClassFolder.h"

#include <QTime>

#include <ostream>
#include <random>

namespace {

using CommandPtr = std::shared_ptr<const RosterCommand::CommandType>;

// toStdString writes UTF-8, so Chinese names and emoji come through whole in RapidCheck's
// messages.
std::string Std(const QString& text) {
    return text.toStdString();
}

QString ModeName(ScoringMode mode) {
    return mode == ScoringMode::TenPoint ? QStringLiteral("ten-point") : QStringLiteral("grades");
}

// Names a teacher might type, with the awkward ones: a quote, a repeated character, one
// character, characters outside the basic plane, exactly the longest name and one longer.
const std::vector<QString> kStudentNames = {
    QStringLiteral("张三"),
    QStringLiteral("李四"),
    QStringLiteral("王五"),
    QStringLiteral("王芳芳"),
    QStringLiteral("李"),
    QStringLiteral("O'Brien"),
    QStringLiteral("Zoë"),
    QStringLiteral("😀小明"),
    QStringLiteral("欧阳娜娜"),
    QStringLiteral("张三"),
    QStringLiteral("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸"),
};
// Twenty-one characters, one more than the last entry of kStudentNames. As it stands outside that
// list, only imports meet it; the editor command picks its names straight from the list.
const QString kOverlongName = QStringLiteral("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸子");

// Class names: valid ones that clash in interesting ways (a quote, the default roster's stem),
// and names that must be refused.
const std::vector<QString> kClassNames = {
    QStringLiteral("二班"),    QStringLiteral("三班"),     QStringLiteral("O'Neil 班"),
    QStringLiteral("student"), QStringLiteral("默认班级"),
};
// One name for each ground of refusal: empty, a leading dot, a path separator, and 21 characters.
const std::vector<QString> kRefusedClassNames = {
    QString(),
    QStringLiteral(".隐藏"),
    QStringLiteral("a/b"),
    QStringLiteral("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸子"),
};

// Any of lo .. hi - 1 alike, whatever the size: the choices are few, and each matters early.
rc::Gen<int> Uniform(int lo, int hi) {
    // inRange narrows its range at small generation sizes and reaches the full width at 100, hence
    // the fixed size. hi itself is left out: Uniform(0, 4) gives 0, 1, 2 or 3.
    return rc::gen::resize(100, rc::gen::inRange(lo, hi));
}

// 张三 stands twice among the 11 names, so rosters with namesakes come up often. The overlong name
// has weight 1 in 31; an import of 8 names holds at least one in about 23 percent of cases.
rc::Gen<QString> StudentName() {
    return rc::gen::weightedOneOf<QString>(
        {{30, rc::gen::elementOf(kStudentNames)}, {1, rc::gen::just(kOverlongName)}});
}

rc::Gen<QString> ClassName() {
    return rc::gen::weightedOneOf<QString>(
        {{8, rc::gen::elementOf(kClassNames)}, {1, rc::gen::elementOf(kRefusedClassNames)}});
}

rc::Gen<ScoringMode> Mode() {
    return rc::gen::element(ScoringMode::TenPoint, ScoringMode::Grade);
}

QString Joined(const QStringList& names) {
    return QLatin1Char('[') + names.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// --- The draw and the scores ---

QString DrawText(int kind, int sequence, const QString& name, std::optional<int> left,
                 bool newRound) {
    // The model and the store have separate Kind enums, so kind arrives as a plain int and is
    // compared with the model's values. The cases of both enums must keep the same numbers, or
    // equal outcomes would give different texts.
    if (kind == int(ModelDrawOutcome::Kind::EmptyRoster))
        return QStringLiteral("empty roster");
    if (kind == int(ModelDrawOutcome::Kind::NobodyPresent))
        return QStringLiteral("nobody present");
    // The last three texts go into one arg call, which fills their places in a single pass. A
    // percent sign with a digit inside a name would therefore not be taken for a place to fill.
    return QStringLiteral("drew %1 %2, %3 left in the round%4")
        .arg(sequence)
        .arg(name, left ? QString::number(*left) : QStringLiteral("-"),
             newRound ? QStringLiteral(", a new round") : QString());
}

// Draws one student and opens a board for it. m_random is the whole of the chance involved, so the
// model and the store can be given the same number and must name the same student.
class DrawStudent : public RosterCommand {
public:
    DrawStudent()
        : m_mode(*Mode()),
          m_drawMode(*rc::gen::element(DrawMode::Random, DrawMode::Rounds)),
          m_random(*rc::gen::arbitrary<quint32>()) {}
    // Makes no random choice, so it can be built outside a generator, for a fixed sequence of
    // commands. No time passes before it.
    DrawStudent(ScoringMode mode, DrawMode drawMode, quint32 random)
        : RosterCommand(0), m_mode(mode), m_drawMode(drawMode), m_random(random) {}

    QString Change(RosterModel& model) const override {
        ModelDrawn drawn;
        const ModelDrawOutcome outcome = model.Current().Draw(
            m_mode, m_drawMode, m_random, model.now.date(), model.Time(), &drawn);
        // A new draw drops the boards still waiting, even when nobody can be drawn. Perform does
        // the same, or a later score would reach different students on the two sides.
        model.boards.clear();
        if (outcome.kind == ModelDrawOutcome::Kind::Drawn)
            model.boards.push_back(drawn);
        return DrawText(int(outcome.kind), outcome.sequence, outcome.name, outcome.leftInRound,
                        outcome.newRound);
    }

    QString Perform(const RosterModel&, RosterSystem& system) const override {
        const quint32 random = m_random;
        // The draw object lives for this one command, so whatever a round has to remember between
        // draws must come from the store. The chance source answers from 1 to count, and count
        // must be above 0: random 7 with 3 students gives 7 % 3 + 1 = 2.
        RollCallDraw draw(system.store,
                          [random](int count) { return int(random % quint32(count)) + 1; });
        const RosterResult<DrawOutcome> outcome = draw.Draw(m_mode, m_drawMode, system.now);
        system.boards.clear();
        if (!outcome)
            return OutcomeText(outcome.error);
        if (outcome->kind == DrawOutcome::Kind::Drawn)
            system.boards.push_back(outcome->student);
        return DrawText(int(outcome->kind), outcome->student.sequence, outcome->student.name,
                        outcome->leftInRound, outcome->newRound);
    }

    std::string Name() const override {
        return Std(QStringLiteral("Draw %1 %2 random=%3")
                       .arg(ModeName(m_mode), m_drawMode == DrawMode::Rounds
                                                  ? QStringLiteral("in rounds")
                                                  : QStringLiteral("at random"))
                       .arg(m_random));
    }

private:
    ScoringMode m_mode;
    DrawMode m_drawMode;
    quint32 m_random;
};

// A chance source that gives a new number on every call, the same numbers for the same seed:
// the model and the store each get one of their own, so that both choose the same students.
RoundPicker::RandomIndex SeededSource(quint32 seed) {
    // std::function copies its lambda, and the shared pointer lets the copies go on with one
    // series of numbers. An engine held by value would start again in each copy, and the const
    // lambda could not advance it.
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int count) { return int((*engine)() % quint32(count)) + 1; };
}

QString SeveralText(int kind, const QStringList& drawn, std::optional<int> left, bool newRound,
                    size_t firstOfNewRound) {
    // With nobody drawn there is no list to show. DrawText ignores the sequence and the name for
    // an empty roster or nobody present, so 0 and an empty name will do.
    if (kind != int(ModelDrawOutcome::Kind::Drawn))
        return DrawText(kind, 0, QString(), left, newRound);
    // firstOfNewRound counts from 0 and the text from 1: a value of 2 reads "from student 3
    // drawn". It is used only if a new round began.
    return QStringLiteral("drew %1, %2 left in the round%3")
        .arg(Joined(drawn), left ? QString::number(*left) : QStringLiteral("-"),
             newRound
                 ? QStringLiteral(", a new round from student %1 drawn").arg(firstOfNewRound + 1)
                 : QString());
}

QString DrawnText(int sequence, const QString& name, qint64 row) {
    return QStringLiteral("%1 %2 (row %3)").arg(sequence).arg(name).arg(row);
}

// Several different students at once, a board for each in turn.
class DrawSeveral : public RosterCommand {
public:
    // Two to four students are asked for. The command keeps a seed and not an engine, because
    // Change runs more than once for a command and must start from the same first number each
    // time.
    DrawSeveral()
        : m_mode(*Mode()),
          m_drawMode(*rc::gen::element(DrawMode::Random, DrawMode::Rounds)),
          m_count(*Uniform(2, 5)),
          m_seed(*rc::gen::arbitrary<quint32>()) {}

    QString Change(RosterModel& model) const override {
        const ModelSeveralOutcome outcome = model.Current().DrawSeveral(
            m_mode, m_drawMode, m_count, SeededSource(m_seed), model.now.date(), model.Time());
        model.boards.assign(outcome.students.begin(), outcome.students.end());
        QStringList drawn;
        // The model's history counts from 0 and the store's rows from 1, so index 0 must match row
        // 1. With the row in the text, a draw written to the wrong place in the history shows up
        // even if the names agree.
        for (const ModelDrawn& student : outcome.students)
            drawn << DrawnText(student.sequence, student.name, student.historyIndex + 1);
        return SeveralText(int(outcome.kind), drawn, outcome.leftInRound, outcome.newRound,
                           outcome.firstOfNewRound);
    }

    QString Perform(const RosterModel&, RosterSystem& system) const override {
        RollCallDraw draw(system.store, SeededSource(m_seed));
        const RosterResult<DrawOutcome> outcome =
            draw.Draw(m_mode, m_drawMode, system.now, m_count);
        system.boards.clear();
        if (!outcome)
            return OutcomeText(outcome.error);
        QStringList drawn;
        if (outcome->kind == DrawOutcome::Kind::Drawn) {
            system.boards.assign(outcome->students.begin(), outcome->students.end());
            for (const DrawnStudent& student : outcome->students)
                drawn << DrawnText(student.sequence, student.name, student.historyRow);
        }
        return SeveralText(int(outcome->kind), drawn, outcome->leftInRound, outcome->newRound,
                           outcome->firstOfNewRound);
    }

    std::string Name() const override {
        return Std(QStringLiteral("DrawSeveral %1 %2 %3 seed=%4")
                       .arg(m_count)
                       .arg(ModeName(m_mode), m_drawMode == DrawMode::Rounds
                                                  ? QStringLiteral("in rounds")
                                                  : QStringLiteral("at random"))
                       .arg(m_seed));
    }

private:
    ScoringMode m_mode;
    DrawMode m_drawMode;
    int m_count;
    quint32 m_seed;
};

// Esc on a board: its student goes unscored, and the next board shows.
class SkipBoard : public RosterCommand {
public:
    // RapidCheck drops commands from a failing sequence to shorten it, which can remove the draw
    // that opened this board. The precondition rejects such a sequence, and front and pop_front on
    // an empty queue would be undefined.
    void checkPreconditions(const RosterModel& model) const override {
        RC_PRE(!model.boards.empty());
    }

    QString Change(RosterModel& model) const override {
        model.boards.pop_front();
        return OutcomeText(std::optional<RosterErrorKind>());
    }

    QString Perform(const RosterModel&, RosterSystem& system) const override {
        // The precondition looks at the model's boards only. If the system has none, this text
        // differs from Change's, so the run fails with a message and does not read an empty queue.
        if (system.boards.empty())
            return QStringLiteral("nobody drawn");
        system.boards.pop_front();
        return OutcomeText(std::optional<RosterErrorKind>());
    }

    std::string Name() const override { return "SkipBoard"; }
};

// Gives points to the student on the front board. The two weighted choices together give 0 in
// about 27 percent of cases, and 10 as often: 3/7 x 1/2 from the first and 4/7 x 1/11 from the
// second.
class ScorePoints : public RosterCommand {
public:
    // 0 and 10 often: 0 is also what the start-up reset leaves in 今日.
    ScorePoints()
        : m_points(
              *rc::gen::weightedOneOf<int>({{3, rc::gen::element(0, 10)}, {4, Uniform(0, 11)}})) {}
    explicit ScorePoints(int points) : RosterCommand(0), m_points(points) {}

    void checkPreconditions(const RosterModel& model) const override {
        RC_PRE(!model.boards.empty() && model.boards.front().mode == ScoringMode::TenPoint);
    }

    QString Change(RosterModel& model) const override {
        const auto failure =
            model.Current().ScorePoints(model.boards.front(), m_points, model.Time());
        // The board closes whether or not the score was taken, and Perform does likewise. If one
        // side kept it after a failure, the two queues would be out of step for each later score.
        model.boards.pop_front();
        return OutcomeText(failure);
    }

    QString Perform(const RosterModel&, RosterSystem& system) const override {
        if (system.boards.empty())
            return QStringLiteral("nobody drawn");
        const RosterStatus failure = system.store.RecordPoints(system.boards.front(), m_points);
        system.boards.pop_front();
        return OutcomeText(failure);
    }

    std::string Name() const override { return "ScorePoints " + std::to_string(m_points); }

private:
    int m_points;
};

// Gives a grade to the student on the front board. The letter is held as an index from 0 to 3: the
// model takes the index itself, while the store is handed the text that GradeLetter makes of it.
class ScoreGrade : public RosterCommand {
public:
    ScoreGrade() : m_letter(*Uniform(0, 4)) {}

    void checkPreconditions(const RosterModel& model) const override {
        RC_PRE(!model.boards.empty() && model.boards.front().mode == ScoringMode::Grade);
    }

    QString Change(RosterModel& model) const override {
        const auto failure =
            model.Current().ScoreGrade(model.boards.front(), m_letter, model.Time());
        model.boards.pop_front();
        return OutcomeText(failure);
    }

    QString Perform(const RosterModel&, RosterSystem& system) const override {
        if (system.boards.empty())
            return QStringLiteral("nobody drawn");
        const RosterStatus failure =
            system.store.RecordGrade(system.boards.front(), GradeLetter(m_letter));
        system.boards.pop_front();
        return OutcomeText(failure);
    }

    std::string Name() const override { return "ScoreGrade " + Std(GradeLetter(m_letter)); }

private:
    int m_letter;
};

class UndoScore : public RosterCommand {
public:
    UndoScore() : m_mode(*Mode()) {}
    explicit UndoScore(ScoringMode mode) : RosterCommand(0), m_mode(mode) {}

    QString Change(RosterModel& model) const override {
        // The model answers with an index from 0, or a negative number if there is nothing to
        // undo. The row goes into the text as index + 1, so both sides must pick the same score
        // and not merely both succeed.
        const int last = model.Current().LastUndoable(m_mode);
        if (last < 0)
            return QStringLiteral("nothing to undo");
        return QStringLiteral("row %1: %2")
            .arg(last + 1)
            .arg(OutcomeText(model.Current().Undo(last)));
    }

    QString Perform(const RosterModel&, RosterSystem& system) const override {
        // Two levels to unpack: the result may be an error, and a good result may still hold no
        // row. The second is an ordinary answer and must read the same as the model's.
        const auto last = system.store.LastUndoable(m_mode);
        if (!last)
            return OutcomeText(last.error);
        if (!*last)
            return QStringLiteral("nothing to undo");
        return QStringLiteral("row %1: %2")
            .arg((*last)->row)
            .arg(OutcomeText(system.store.Undo(**last)));
    }

    std::string Name() const override { return "Undo " + Std(ModeName(m_mode)); }

private:
    ScoringMode m_mode;
};

// Marks a set of students absent, chosen by the bits of a random mask. One mask in five has its
// bits all set, which marks the whole table and leads to draws with nobody present.
class MarkAbsent : public RosterCommand {
public:
    MarkAbsent()
        : m_mode(*Mode()),
          m_mask(*rc::gen::weightedOneOf<quint64>(
              {{4, rc::gen::arbitrary<quint64>()}, {1, rc::gen::just(~quint64(0))}})) {}

    QString Change(RosterModel& model) const override {
        const std::vector<int> chosen = Chosen(model);
        model.Current().SetAbsent(model.now.date(), {chosen.begin(), chosen.end()});
        return OutcomeText(std::optional<RosterErrorKind>());
    }

    // The students are worked out from the model here too, so the store gets the very list that
    // Change used, even if its own table has gone astray.
    QString Perform(const RosterModel& before, RosterSystem& system) const override {
        return OutcomeText(system.store.SetAbsent(system.now.date(), Chosen(before)));
    }

    std::string Name() const override {
        return "MarkAbsent " + Std(ModeName(m_mode)) + " mask=" + std::to_string(m_mask);
    }

private:
    // The students of the mode's table whose bit is set, as the window lists them.
    std::vector<int> Chosen(const RosterModel& model) const {
        std::vector<int> chosen;
        for (int sequence = 1; sequence <= model.Current().Count(m_mode); ++sequence) {
            // Student 1 goes with bit 0, and the bits are used again after 64, so student 65
            // shares the bit of student 1. A mask of 5, bits 0 and 2, marks students 1 and 3 in a
            // table of up to 64. The remainder also keeps the shift below 64, beyond which it is
            // undefined.
            if (m_mask & (quint64(1) << ((sequence - 1) % 64)))
                chosen.push_back(sequence);
        }
        return chosen;
    }

    ScoringMode m_mode;
    quint64 m_mask;
};

// --- Replacing the roster ---

class ImportRoster : public RosterCommand {
public:
    // From 0 to 8 names, so an import may also leave the class with no students.
    ImportRoster() {
        const int count = *Uniform(0, 9);
        for (int i = 0; i < count; ++i)
            m_names << *StudentName();
    }

    QString Change(RosterModel& model) const override {
        // Names are checked before anything changes: a refused import must leave neither a backup
        // nor half a roster. toUcs4 counts code points, so the emoji in 😀小明 counts as one
        // character, though QString stores it as two units.
        for (const QString& name : m_names) {
            if (name.toUcs4().size() > ClassModel::kNameChars)
                return OutcomeText(RosterErrorKind::NameTooLong);
        }
        // The copy must be made first, so that it holds the roster about to be replaced.
        model.BackUp(model.current);
        ClassModel& roster = model.Current();
        // Only the two tables are taken from the new model. Assigning the whole ClassModel would
        // also wipe its other fields, and what of those must go is left to ForgetRoster. The
        // boards are not cleared here, so a later score may be for a student of the old roster.
        const ClassModel imported = ClassModel::WithNames(m_names);
        roster.ten = imported.ten;
        roster.grades = imported.grades;
        roster.ForgetRoster();
        return OutcomeText(std::optional<RosterErrorKind>());
    }

    QString Perform(const RosterModel&, RosterSystem& system) const override {
        return OutcomeText(system.store.ReplaceRoster(m_names));
    }

    std::string Name() const override { return "Import " + Std(Joined(m_names)); }

private:
    QStringList m_names;
};

// A number cell as a teacher might type it: plainly, in full-width digits, with blanks, left
// empty (0), or not a number 0..32767 at all.
struct TypedNumber {
    int value = 0;
    int style = 0;

    static rc::Gen<TypedNumber> Any() {
        return rc::gen::exec([] {
            TypedNumber typed;
            // Mostly 0 to 59, and one time in nine 32760 or 32767, at or just under the largest
            // number the roster stores.
            typed.value = *rc::gen::weightedOneOf<int>(
                {{8, Uniform(0, 60)}, {1, rc::gen::element(32760, 32767)}});
            // Styles 0 to 3 can be read as a number and 4 to 6 cannot. The weights add up to 20,
            // so 3 cells in 20 make the whole save fail.
            typed.style = *rc::gen::weightedElement<int>(
                {{12, 0}, {2, 1}, {2, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}});
            return typed;
        });
    }

    QString Text() const {
        switch (style) {
            case 1: {
                QString wide;
                // Moves each ASCII digit to its full-width twin by its distance from zero, so 42
                // becomes ４２.
                for (const QChar digit : QString::number(value))
                    wide += QChar(u'０' + (digit.unicode() - u'0'));
                return wide;
            }
            case 2:
                return QStringLiteral(" %1 ").arg(value);
            case 3:
                return QString();
            case 4:
                return QStringLiteral("%1分").arg(value);
            case 5:
                return QStringLiteral("32768");
            case 6:
                // The 1 added keeps the text from being "-0": a value of 0 gives "-1".
                return QStringLiteral("-%1").arg(value + 1);
            default:
                return QString::number(value);
        }
    }
};

// A number as the roster takes it from the editor: digits, ASCII or full-width, with blanks
// around them, up to the largest stored number; empty is 0.
std::optional<int> ReadNumber(const QString& text) {
    // Only outer blanks go; one between two digits is refused like any other character. Text that
    // is empty after trimming skips the loop and gives 0.
    const QString trimmed = text.trimmed();
    int value = 0;
    for (const QChar c : trimmed) {
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (c >= u'０' && c <= u'９')
            digit = c.unicode() - u'０';
        if (digit < 0)
            return std::nullopt;
        // The limit is checked after each digit, so value is small enough before the next
        // multiplication that a long run of digits cannot overflow the int. "32768" passes as 3276
        // and is refused at the 8.
        value = value * 10 + digit;
        if (value > ClassModel::kMaxNumber)
            return std::nullopt;
    }
    return value;
}

// One edit of the grid. Each field gets a value whatever the kind, and Grid uses those that the
// kind needs. where can be any number and is cut down to a row only when the edit is made, as the
// row count changes from edit to edit.
struct EditorEdit {
    enum Kind { Delete, Insert, Rename, SetNumber };
    int kind = Delete;
    quint32 where = 0;
    QString name;
    TypedNumber number;
    int column = 0;
};

// The grid the editor saves: the table as it stands with the edits made, and for each row the
// row of the table it came from (-1 for a new one).
struct EditorGrid {
    // rows and sources run side by side: an insertion or removal in one must be made in the other,
    // or students would get another student's scores of today.
    std::vector<EditorColumn> columns;
    std::vector<QStringList> rows;
    std::vector<int> sources;
};

class SaveEditor : public RosterCommand {
public:
    SaveEditor() : m_mode(*Mode()) {
        const int count = *Uniform(0, 5);
        for (int i = 0; i < count; ++i) {
            EditorEdit edit;
            // The number must stay within the Kind enum, whose order the word list in Name also
            // follows.
            edit.kind = *Uniform(0, 4);
            edit.where = *rc::gen::arbitrary<quint32>();
            edit.name = *rc::gen::elementOf(kStudentNames);
            edit.number = *TypedNumber::Any();
            edit.column = *Uniform(0, 4);
            m_edits.push_back(edit);
        }
    }

    QString Change(RosterModel& model) const override {
        const EditorGrid grid = Grid(model.Current());
        std::vector<std::vector<int>> numbers;
        for (const QStringList& row : grid.rows) {
            std::vector<int> values;
            for (size_t column = 0; column < grid.columns.size(); ++column) {
                if (!grid.columns[column].isInt)
                    continue;
                // Only number columns are read, which leaves two numbers a row for points and four
                // for grades. The first bad cell ends the save before the backup, so the model
                // stays as it was.
                const std::optional<int> value = ReadNumber(row[qsizetype(column)]);
                if (!value)
                    return OutcomeText(RosterErrorKind::NotANumber);
                values.push_back(*value);
            }
            numbers.push_back(values);
        }
        model.BackUp(model.current);
        ClassModel& roster = model.Current();
        if (m_mode == ScoringMode::TenPoint) {
            std::vector<ModelTenStudent> table;
            for (size_t i = 0; i < grid.rows.size(); ++i) {
                // The grid has no column for the single scores of today, so they are fetched from
                // the student's old row through sources. A new row, with source -1, starts with
                // none. roster.ten must stay untouched until the loop ends, because sources counts
                // rows of the old table.
                ModelTenStudent student{grid.rows[i][0], numbers[i][0], numbers[i][1], {}};
                if (grid.sources[i] >= 0)
                    student.todayScores = roster.ten[size_t(grid.sources[i])].todayScores;
                table.push_back(student);
            }
            roster.ten = table;
        } else {
            std::vector<ModelGradeStudent> table;
            for (size_t i = 0; i < grid.rows.size(); ++i) {
                ModelGradeStudent student{
                    grid.rows[i][0],
                    {numbers[i][0], numbers[i][1], numbers[i][2], numbers[i][3]},
                    grid.rows[i][5],
                    {}};
                if (grid.sources[i] >= 0)
                    student.todayScores = roster.grades[size_t(grid.sources[i])].todayScores;
                table.push_back(student);
            }
            roster.grades = table;
        }
        roster.ForgetRoster();
        return OutcomeText(std::optional<RosterErrorKind>());
    }

    QString Perform(const RosterModel& before, RosterSystem& system) const override {
        // The grid is built from the model before the change, so it equals the one Change used.
        // WriteTable gets columns and rows only; sources serves the model alone.
        const EditorGrid grid = Grid(before.Current());
        return OutcomeText(system.store.WriteTable(m_mode, grid.columns, grid.rows));
    }

    std::string Name() const override {
        QStringList edits;
        for (const EditorEdit& edit : m_edits) {
            static const char* const kKinds[] = {"delete", "insert", "rename", "set"};
            edits << QStringLiteral("%1 @%2 %3 '%4' col %5")
                         .arg(QLatin1String(kKinds[edit.kind]))
                         .arg(edit.where)
                         .arg(edit.name, edit.number.Text())
                         .arg(edit.column);
        }
        return "SaveEditor " + Std(ModeName(m_mode)) + " " + Std(Joined(edits));
    }

private:
    EditorGrid Grid(const ClassModel& roster) const {
        EditorGrid grid;
        const bool ten = m_mode == ScoringMode::TenPoint;
        if (ten) {
            grid.columns = {{QStringLiteral("姓名"), false},
                            {QStringLiteral("总分"), true},
                            {QStringLiteral("今日"), true}};
            for (size_t i = 0; i < roster.ten.size(); ++i) {
                const ModelTenStudent& s = roster.ten[i];
                grid.rows.push_back({s.name, QString::number(s.total), QString::number(s.today)});
                grid.sources.push_back(int(i));
            }
        } else {
            grid.columns = {{QStringLiteral("姓名"), false}, {QStringLiteral("A"), true},
                            {QStringLiteral("B"), true},     {QStringLiteral("C"), true},
                            {QStringLiteral("D"), true},     {QStringLiteral("今日"), false}};
            for (size_t i = 0; i < roster.grades.size(); ++i) {
                const ModelGradeStudent& s = roster.grades[i];
                grid.rows.push_back({s.name, QString::number(s.counts[0]),
                                     QString::number(s.counts[1]), QString::number(s.counts[2]),
                                     QString::number(s.counts[3]), s.today});
                grid.sources.push_back(int(i));
            }
        }
        for (const EditorEdit& edit : m_edits) {
            const size_t size = grid.rows.size();
            if (edit.kind == EditorEdit::Insert) {
                // One more than the row count allows a place after the last row, and works for an
                // empty table. With 3 rows and where = 7, the new row goes to 7 % 4 = 3, the end,
                // while another edit would take row 7 % 3 = 1.
                const size_t at = edit.where % (size + 1);
                const QStringList row =
                    ten ? QStringList{edit.name, edit.number.Text(), QStringLiteral("0")}
                        : QStringList{edit.name,           edit.number.Text(),  QStringLiteral("0"),
                                      QStringLiteral("0"), QStringLiteral("0"), QString()};
                grid.rows.insert(grid.rows.begin() + qsizetype(at), row);
                grid.sources.insert(grid.sources.begin() + qsizetype(at), -1);
                continue;
            }
            // An empty table has no row to delete or change, and the remainder below would divide
            // by zero.
            if (size == 0)
                continue;
            const size_t at = edit.where % size;
            if (edit.kind == EditorEdit::Delete) {
                grid.rows.erase(grid.rows.begin() + qsizetype(at));
                grid.sources.erase(grid.sources.begin() + qsizetype(at));
            } else if (edit.kind == EditorEdit::Rename) {
                grid.rows[at][0] = edit.name;
            } else {
                // Points edits go to the total alone. Grade edits reach columns 1 to 4, the counts
                // of A to D, so 今日 keeps its text.
                grid.rows[at][ten ? 1 : 1 + edit.column] = edit.number.Text();
            }
        }
        return grid;
    }

    ScoringMode m_mode;
    std::vector<EditorEdit> m_edits;
};

// --- Backups ---

class BackUpNow : public RosterCommand {
public:
    QString Change(RosterModel& model) const override {
        model.BackUp(model.current);
        return OutcomeText(std::optional<RosterErrorKind>());
    }

    QString Perform(const RosterModel&, RosterSystem& system) const override {
        const RosterResult<QString> copy = system.store.Backups().Make(system.now);
        // The four counts come from the parsed numbers, but a failed copy gives its error text,
        // which the model's plain success cannot match.
        return copy ? OutcomeText(RosterStatus()) : OutcomeText(copy.error);
    }

    std::string Name() const override { return "BackUp"; }
};

class RestoreCopy : public RosterCommand {
public:
    RestoreCopy() : m_place(*rc::gen::arbitrary<quint32>()) {}

    // Place takes a remainder by the number of copies, so there must be at least one.
    void checkPreconditions(const RosterModel& model) const override {
        RC_PRE(!model.BackupsOf(model.current).empty());
    }

    QString Change(RosterModel& model) const override {
        const int place = Place(model);
        // C++17 evaluates these chained calls from left to right, so the key is read before
        // Restore runs and names the copy as it was listed beforehand.
        return QStringLiteral("copy %1: %2")
            .arg(model.BackupsOf(model.current)[size_t(place)].Key())
            .arg(OutcomeText(model.Restore(place)));
    }

    QString Perform(const RosterModel& before, RosterSystem& system) const override {
        const std::vector<RosterBackup> copies = system.store.Backups().List();
        // The place comes from the model's list and is used in the store's, so both must list the
        // copies in the same order. The key in the text tells a copy from its neighbour, and a
        // list that is too short gets a text of its own.
        const size_t place = size_t(Place(before));
        if (place >= copies.size())
            return QStringLiteral("only %1 copies listed").arg(copies.size());
        system.boards.clear();
        return QStringLiteral("copy %1: %2")
            .arg(BackupKey(copies[place].path, system.store.File()))
            .arg(OutcomeText(system.store.Restore(copies[place].path, system.password)));
    }

    std::string Name() const override { return "Restore place=" + std::to_string(m_place); }

private:
    int Place(const RosterModel& model) const {
        return int(m_place % quint32(model.BackupsOf(model.current).size()));
    }

    quint32 m_place;
};

// --- Classes, as the tray menu's commands run them ---

class CreateClass : public RosterCommand {
public:
    CreateClass() : m_name(*ClassName()) {}

    QString Change(RosterModel& model) const override {
        return OutcomeText(model.CreateClass(m_name));
    }

    QString Perform(const RosterModel&, RosterSystem& system) const override {
        // A refused name ends the command here, so the class in use stays open.
        if (const RosterStatus refused = ClassFolder::Create(m_name, system.password))
            return OutcomeText(refused);
        return OutcomeText(system.SwitchTo(m_name));
    }

    std::string Name() const override { return "CreateClass '" + Std(m_name) + "'"; }

private:
    QString m_name;
};

class SwitchClass : public RosterCommand {
public:
    SwitchClass() : m_name(*ClassName()) {}

    QString Change(RosterModel& model) const override {
        return OutcomeText(model.SwitchClass(m_name));
    }

    QString Perform(const RosterModel&, RosterSystem& system) const override {
        if (!ClassFolder::Exists(m_name))
            return OutcomeText(RosterErrorKind::ClassMissing);
        return OutcomeText(system.SwitchTo(m_name));
    }

    std::string Name() const override { return "SwitchClass '" + Std(m_name) + "'"; }

private:
    QString m_name;
};

class RenameClass : public RosterCommand {
public:
    RenameClass() : m_name(*ClassName()) {}

    // Renaming a class to the name it already has is left out of the test.
    void checkPreconditions(const RosterModel& model) const override {
        RC_PRE(m_name != model.current);
    }

    QString Change(RosterModel& model) const override {
        return OutcomeText(model.RenameClass(m_name));
    }

    QString Perform(const RosterModel&, RosterSystem& system) const override {
        // The roster is closed while its file changes name, and opened again either way.
        system.store.Close();
        const RosterStatus failure = ClassFolder::Rename(system.current, m_name);
        // current changes only after a successful rename and before the roster is opened again, so
        // a refused rename goes back to the old class with its boards still waiting.
        if (!failure) {
            system.current = m_name;
            system.boards.clear();
        }
        // Change returns no text with this prefix, so a roster that will not open again fails the
        // run, even if the rename itself went as expected.
        if (const RosterStatus reopened = system.OpenCurrent())
            return QStringLiteral("reopening: ") + OutcomeText(reopened);
        return OutcomeText(failure);
    }

    std::string Name() const override { return "RenameClass to '" + Std(m_name) + "'"; }

private:
    QString m_name;
};

class DeleteClass : public RosterCommand {
public:
    QString Change(RosterModel& model) const override { return OutcomeText(model.DeleteClass()); }

    QString Perform(const RosterModel&, RosterSystem& system) const override {
        system.store.Close();
        const RosterStatus failure = ClassFolder::Remove(system.current, system.now);
        // With the class gone, the default class takes its place and the boards of the removed
        // students are dropped. If the removal is refused, the same class is opened again.
        if (!failure) {
            system.current = RosterModel::DefaultClass();
            system.boards.clear();
        }
        if (const RosterStatus reopened = system.OpenCurrent())
            return QStringLiteral("reopening: ") + OutcomeText(reopened);
        return OutcomeText(failure);
    }

    std::string Name() const override { return "DeleteClass"; }
};

// --- Time ---

class Restart : public RosterCommand {
public:
    using RosterCommand::RosterCommand;

    QString Change(RosterModel& model) const override {
        model.Restart();
        return OutcomeText(std::optional<RosterErrorKind>());
    }

    QString Perform(const RosterModel&, RosterSystem& system) const override {
        return OutcomeText(system.Restart());
    }

    std::string Name() const override { return "Restart"; }
};

// Moves the clock to half past seven, one to three days on. No store call is made, so the store
// stays open over the change of day, unlike in Restart.
class NewDay : public RosterCommand {
public:
    NewDay() : m_days(*Uniform(1, 4)) {}

    QString Change(RosterModel& model) const override {
        model.now = Morning(model.now);
        return OutcomeText(std::optional<RosterErrorKind>());
    }

    QString Perform(const RosterModel& before, RosterSystem& system) const override {
        system.now = Morning(before.now);
        return OutcomeText(std::optional<RosterErrorKind>());
    }

    std::string Name() const override { return "NewDay +" + std::to_string(m_days); }

private:
    QDateTime Morning(const QDateTime& now) const {
        // Counted from the time after the command's own delay: 3 March 23:59:30 plus 45 seconds is
        // 4 March, and two days more give 6 March 07:30.
        return QDateTime(now.date().addDays(m_days), QTime(7, 30));
    }

    int m_days;
};

template <typename Command>
rc::Gen<CommandPtr> Make() {
    // The commands' constructors take values out of generators with *, which RapidCheck allows
    // only while a generator or a property runs; exec provides that.
    return rc::gen::exec([] { return CommandPtr(std::make_shared<const Command>()); });
}

}  // namespace

// Scores the same student 5 and then 0, restarts, and undoes twice. The 0 matters because a
// restart can leave the same number behind. Every step has a delay of 0 seconds, so the times in
// the history cannot tell the two scores apart. Sharing one object between two steps is fine, as
// commands are const.
RosterCommands ZeroUndoneAfterARestart() {
    // The roster's first student, as the draw of old picks number random % count + 1.
    const auto drawFirst =
        std::make_shared<const DrawStudent>(ScoringMode::TenPoint, DrawMode::Random, 0);
    const auto undo = std::make_shared<const UndoScore>(ScoringMode::TenPoint);
    return {drawFirst,
            std::make_shared<const ScorePoints>(5),
            drawFirst,
            std::make_shared<const ScorePoints>(0),
            std::make_shared<const Restart>(0),
            undo,
            undo};
}

// Picks the delay before the command: 1 or 2 seconds in four cases of six, otherwise 0 or 45. A
// delay of 0 puts two commands at the same moment, where order cannot be told from the time.
RosterCommand::RosterCommand() : m_seconds(*rc::gen::element(0, 1, 1, 2, 2, 45)) {}

RosterModel RosterCommand::Timed(const RosterModel& before) const {
    RosterModel timed = before;
    timed.now = timed.now.addSecs(m_seconds);
    return timed;
}

// RapidCheck calls this to move its own model on, apart from run. Change therefore runs again from
// an equal state and must depend on nothing but the model and the command's fields.
void RosterCommand::apply(RosterModel& model) const {
    model = Timed(model);
    Change(model);
}

void RosterCommand::run(const RosterModel& before, RosterSystem& system) const {
    RosterModel expected = Timed(before);
    // The system's clock is set before Change, which may move expected.now further, as NewDay
    // does. Perform has to start from the moment the command begins.
    system.now = expected.now;
    const QString wanted = Change(expected);
    // Perform gets a fresh copy from before the change, since expected has already moved on. Given
    // expected, SaveEditor would make its edits a second time and RestoreCopy might choose another
    // copy.
    const QString got = Perform(Timed(before), system);
    if (wanted != got)
        RC_FAIL(Name() + " gave \"" + Std(got) + "\" instead of \"" + Std(wanted) + "\"");
    CheckSameView(expected, system, Name());
}

void RosterCommand::show(std::ostream& out) const {
    out << Name() << " (" << m_seconds << " s later)";
}

// Fails unless the model and the store show a teacher the same things. Each side is viewed on the
// date of its own clock, and both folder views are asked about the names the model knows, so that
// they cover the same ground.
void CheckSameView(const RosterModel& expected, RosterSystem& system, const std::string& after) {
    TeacherView wanted = ViewOf(expected.Current(), expected.now.date());
    // merge keeps the entry already there when a key occurs twice, so the folder's aspects need
    // names that the roster's view does not use.
    wanted.aspects.merge(expected.FolderView(expected.KnownNames()).aspects);
    TeacherView seen = ViewOf(system.store, system.now.date());
    seen.aspects.merge(system.FolderView(expected.KnownNames()).aspects);
    if (!(wanted == seen))
        RC_FAIL("after " + after + " the store shows, in class '" + Std(system.current) + "':\n" +
                Std(wanted.DifferenceFrom(seen)));
}

rc::Gen<CommandPtr> GenerateCommand(const RosterModel& model) {
    // Opening a roster derives its key, a tenth of a second under the sanitizers: the commands
    // that open one come less often than the draws and scores that fill the roster.
    std::vector<std::pair<int, rc::Gen<CommandPtr>>> choices = {
        {12, Make<DrawStudent>()}, {6, Make<DrawSeveral>()}, {5, Make<UndoScore>()},
        {3, Make<MarkAbsent>()},   {3, Make<SaveEditor>()},  {3, Make<ImportRoster>()},
        {3, Make<BackUpNow>()},    {2, Make<NewDay>()},      {1, Make<CreateClass>()},
        {2, Make<SwitchClass>()},  {1, Make<RenameClass>()}, {1, Make<DeleteClass>()},
        {2, Make<Restart>()},
    };
    // A drawn student is scored more often than not, as the board opens after every draw.
    if (!model.boards.empty()) {
        // The score must suit the mode of the front board, or the command's precondition would
        // reject it. The other choices weigh 44 together, so with a board open the total is 102,
        // or 104 if there is also a copy to restore.
        choices.push_back({50, model.boards.front().mode == ScoringMode::TenPoint
                                   ? Make<ScorePoints>()
                                   : Make<ScoreGrade>()});
        choices.push_back({8, Make<SkipBoard>()});
    }
    if (!model.BackupsOf(model.current).empty())
        choices.push_back({2, Make<RestoreCopy>()});
    int total = 0;
    for (const auto& [weight, generator] : choices)
        total += weight;
    // The list is captured by value because the generator is used after this function has
    // returned.
    return rc::gen::exec([choices, total] {
        // Walks through the weights until the pick falls inside one. A pick of 13 passes
        // DrawStudent's 12, leaves 1, and lands in DrawSeveral's 6. total must be the sum of the
        // same list, or the shares would shift.
        int pick = *Uniform(0, total);
        for (const auto& [weight, generator] : choices) {
            if (pick < weight)
                return *generator;
            pick -= weight;
        }
        return *choices.back().second;
    });
}
