#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <map>

class ClassModel;
class RosterStore;

// What a teacher can see of the roster, as lines of text by aspect (the tables, the roll, the
// rounds, the history, the backups, the classes), so that the model's and the store's can be
// compared whole and a difference printed plainly.
struct TeacherView {
    std::map<QString, QStringList> aspects;

    bool operator==(const TeacherView&) const = default;
    // The aspects in which other differs, each with both sides' lines.
    QString DifferenceFrom(const TeacherView& other) const;
};

// The roster of the open class on day: both tables, the roll, the rounds and the history.
TeacherView ViewOf(const ClassModel& roster, const QDate& day);
// The same read through the store's own operations; an operation that fails shows as its error.
TeacherView ViewOf(RosterStore& store, const QDate& day);
