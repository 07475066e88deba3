/*
 * Turns a class roster into lines of text by aspect, once from the in-memory model and once from
 * the store's own read operations, so that the two can be compared as plain strings. Both ViewOf
 * overloads fill the same set of aspect names and must build each line with the same fields in the
 * same order; a change to one format has to be made on both sides. A store operation that fails
 * leaves an error line where its rows would be, which the model's side does not produce.
 * DifferenceFrom then prints the aspects that disagree.
 */
#include "model/TeacherView.h"

#include "model/ClassModel.h"
#include "roster/RosterStore.h"

#include <set>
#include <tuple>

namespace {

const QString kTen = QStringLiteral("ten-point table");
const QString kGrades = QStringLiteral("grade table");
const QString kRollTen = QStringLiteral("roll, ten-point");
const QString kRollGrades = QStringLiteral("roll, grades");
// One line holds both rounds, for example "1,3 | 2" when 1 and 3 were called in the ten-point
// round and 2 in the grade round.
const QString kCalled = QStringLiteral("called in round (ten-point | grades)");
const QString kHistory = QStringLiteral("history");
const QString kHistoryToday = QStringLiteral("history of today (rows)");
const QString kAnyAbsent = QStringLiteral("anyone absent today");
// The day before's marks stay when today's are saved, and go with the roster they were made on.
const QString kRollYesterday = QStringLiteral("roll of the day before, ten-point");

// The order of these columns is the order of the fields in a store line, so it has to match the
// name, total, today of the model's line.
const QStringList kTenColumns = {QStringLiteral("姓名"), QStringLiteral("总分"),
                                 QStringLiteral("今日")};
const QStringList kGradeColumns = {QStringLiteral("姓名"), QStringLiteral("A"),
                                   QStringLiteral("B"),    QStringLiteral("C"),
                                   QStringLiteral("D"),    QStringLiteral("今日")};
// 1073741824, which still fits a 32-bit int: meant to be more rows than a history holds, so that
// one page brings them all.
constexpr int kAllRows = 1 << 30;

// A set iterates in ascending order, so {3, 1} gives "1,3" whatever the order of the calls; an
// empty set gives an empty text.
QString Joined(const std::set<int>& numbers) {
    QStringList texts;
    for (const int number : numbers)
        texts << QString::number(number);
    return texts.join(u',');
}

QString HistoryLine(qint64 row, const QString& time, ScoringMode mode, int sequence,
                    const QString& name, const QString& result, const QString& previous,
                    bool undone) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(row)
        .arg(time)
        .arg(int(mode))
        .arg(sequence)
        .arg(name, result, previous)
        .arg(undone ? 1 : 0);
}

QString ErrorLine(const RosterError& error) {
    return QStringLiteral("error %1: %2").arg(int(error.kind)).arg(error.detail);
}

// The lines of a read, one a row as line() gives it, or the read's error.
template <typename Row, typename Line>
void AddRows(TeacherView& view, const QString& aspect, const RosterResult<std::vector<Row>>& rows,
             Line&& line) {
    // The entry is made even when there are no rows. The views' operator== compares the names as
    // well, so an empty table must be present on both sides.
    QStringList& lines = view.aspects[aspect];
    if (!rows) {
        lines << ErrorLine(rows.error);
        return;
    }
    for (size_t i = 0; i < rows->size(); ++i)
        lines << line(i, (*rows)[i]);
}

void AddTable(TeacherView& view, const QString& aspect,
              const RosterResult<std::vector<QStringList>>& rows) {
    AddRows(view, aspect, rows, [](size_t i, const QStringList& texts) {
        // Rows are numbered from 1 here, as the model's lines are.
        return QString::number(i + 1) + u'|' + texts.join(u'|');
    });
}

void AddRoll(TeacherView& view, const QString& aspect,
             const RosterResult<std::vector<Attendance>>& roll) {
    AddRows(view, aspect, roll, [](size_t, const Attendance& student) {
        return QStringLiteral("%1|%2|%3")
            .arg(student.sequence)
            .arg(student.name)
            .arg(student.absent ? 1 : 0);
    });
}

QString CalledLine(const RosterResult<std::set<int>>& called) {
    return called ? Joined(*called) : ErrorLine(called.error);
}

}  // namespace

// This view is printed as the expected side and other as the actual one, so the call belongs on
// the model's view with the store's as the argument. Equal views give an empty text.
QString TeacherView::DifferenceFrom(const TeacherView& other) const {
    // The names of both sides, so that an aspect held by just one of them is looked at too; the
    // side without it counts as having no lines.
    std::set<QString> names;
    for (const auto& [name, lines] : aspects)
        names.insert(name);
    for (const auto& [name, lines] : other.aspects)
        names.insert(name);
    QString text;
    for (const QString& name : names) {
        const auto mine = aspects.find(name);
        const auto theirs = other.aspects.find(name);
        const QStringList a = mine == aspects.end() ? QStringList() : mine->second;
        const QStringList b = theirs == other.aspects.end() ? QStringList() : theirs->second;
        if (a == b)
            continue;
        // The three texts go in through one arg call, so a "%2" inside a roster line is not taken
        // for a placeholder.
        text +=
            QStringLiteral("  %1:\n    expected:\n      %2\n    actual:\n      %3\n")
                .arg(name, a.join(QStringLiteral("\n      ")), b.join(QStringLiteral("\n      ")));
    }
    return text;
}

TeacherView ViewOf(const ClassModel& roster, const QDate& day) {
    TeacherView view;
    QStringList& ten = view.aspects[kTen];
    // References into a std::map stay valid while other aspects are added below.
    QStringList& rollTen = view.aspects[kRollTen];
    for (size_t i = 0; i < roster.ten.size(); ++i) {
        const ModelTenStudent& student = roster.ten[i];
        ten << QStringLiteral("%1|%2|%3|%4")
                   .arg(i + 1)
                   .arg(student.name)
                   .arg(student.total)
                   .arg(student.today);
    }
    QStringList& grades = view.aspects[kGrades];
    for (size_t i = 0; i < roster.grades.size(); ++i) {
        const ModelGradeStudent& student = roster.grades[i];
        grades << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                      .arg(i + 1)
                      .arg(student.name)
                      .arg(student.counts[0])
                      .arg(student.counts[1])
                      .arg(student.counts[2])
                      .arg(student.counts[3])
                      .arg(student.today);
    }
    // The three rolls differ only in mode, target and date. The day before is looked at for the
    // ten-point table alone, as in the store's view.
    for (const auto& [mode, lines, on] :
         {std::tuple{ScoringMode::TenPoint, &rollTen, day},
          std::tuple{ScoringMode::Grade, &view.aspects[kRollGrades], day},
          std::tuple{ScoringMode::TenPoint, &view.aspects[kRollYesterday], day.addDays(-1)}}) {
        const std::vector<int> present = roster.Present(mode, on);
        for (int sequence = 1; sequence <= roster.Count(mode); ++sequence) {
            // The model gives who is present, the view shows who is absent: with three students
            // and {1, 3} present, only the second line ends in 1.
            const bool away = std::find(present.begin(), present.end(), sequence) == present.end();
            *lines << QStringLiteral("%1|%2|%3")
                          .arg(sequence)
                          .arg(roster.NameAt(mode, sequence))
                          .arg(away ? 1 : 0);
        }
    }
    view.aspects[kCalled] = {Joined(roster.calledTen) + QStringLiteral(" | ") +
                             Joined(roster.calledGrade)};
    QStringList& history = view.aspects[kHistory];
    QStringList& today = view.aspects[kHistoryToday];
    // Newest first, while each row keeps its number from the oldest: three rows come out as 3, 2,
    // 1.
    for (int i = int(roster.history.size()) - 1; i >= 0; --i) {
        const ModelHistoryRow& row = roster.history[size_t(i)];
        history << HistoryLine(i + 1, row.time, row.mode, row.sequence, row.name, row.result,
                               row.previousToday, row.undone);
        // Row times start with the date as yyyy-MM-dd, so the prefix decides the day. The number
        // is enough here, since the whole row already stands in the history aspect.
        if (row.time.startsWith(day.toString(QStringLiteral("yyyy-MM-dd"))))
            today << QString::number(i + 1);
    }
    view.aspects[kAnyAbsent] = {QString::number(roster.AnyAbsent(day) ? 1 : 0)};
    return view;
}

TeacherView ViewOf(RosterStore& store, const QDate& day) {
    TeacherView view;
    AddTable(view, kTen, store.ReadTable(ScoringMode::TenPoint, kTenColumns));
    AddTable(view, kGrades, store.ReadTable(ScoringMode::Grade, kGradeColumns));
    AddRoll(view, kRollTen, store.Roll(ScoringMode::TenPoint, day));
    AddRoll(view, kRollGrades, store.Roll(ScoringMode::Grade, day));
    AddRoll(view, kRollYesterday, store.Roll(ScoringMode::TenPoint, day.addDays(-1)));
    view.aspects[kCalled] = {CalledLine(store.CalledInRound(ScoringMode::TenPoint)) +
                             QStringLiteral(" | ") +
                             CalledLine(store.CalledInRound(ScoringMode::Grade))};
    QStringList& history = view.aspects[kHistory];
    // The result is still in scope in the else branch, which is where its error is read.
    if (const auto all = store.HistoryPage(HistoryPeriod::All, day, 0, kAllRows)) {
        for (const HistoryEvent& e : *all)
            history << HistoryLine(e.row, e.time, e.mode, e.sequence, e.name, e.result,
                                   e.previousToday, e.undone);
    } else {
        history << ErrorLine(all.error);
    }
    QStringList& today = view.aspects[kHistoryToday];
    if (const auto page = store.HistoryPage(HistoryPeriod::Today, day, 0, kAllRows)) {
        for (const HistoryEvent& e : *page)
            today << QString::number(e.row);
    } else {
        today << ErrorLine(page.error);
    }
    // Two booleans in one: the result itself tells whether the read worked, and only the
    // dereferenced value tells whether anyone is absent.
    const RosterResult<bool> anyAbsent = store.AnyAbsent(day);
    view.aspects[kAnyAbsent] = {anyAbsent ? QString::number(*anyAbsent ? 1 : 0)
                                          : ErrorLine(anyAbsent.error)};
    return view;
}
