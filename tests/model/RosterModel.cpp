/*
 * Keeps in plain containers the state the roster folder should have after each operation, and
 * renders it as views to compare with the store's. An operation that can refuse makes its checks
 * first and returns the error kind with the state untouched. Restore and DeleteClass call BackUp
 * before they change a roster; CreateClass and DeleteClass end in SwitchClass, which sets the open
 * class and drops the waiting boards. The clock must be set before BackUp runs, since it stamps
 * and numbers the copy.
 */
#include "model/RosterModel.h"

#include <algorithm>

namespace {

const QString kClasses = QStringLiteral("classes");

QString BackupsAspect(const QString& name) {
    return QStringLiteral("backups of %1").arg(name);
}

}  // namespace

QString StampText(const QDateTime& madeAt) {
    return madeAt.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

QString ModelBackup::Key() const {
    return copy == 0 ? StampText(madeAt) : QStringLiteral("%1-%2").arg(StampText(madeAt)).arg(copy);
}

namespace {

// Newest first, as the backups are listed.
void SortNewestFirst(std::vector<ModelBackup>& copies) {
    std::stable_sort(copies.begin(), copies.end(), [](const ModelBackup& a, const ModelBackup& b) {
        return std::tie(a.madeAt, a.copy) > std::tie(b.madeAt, b.copy);
    });
}

bool HasCopy(const std::vector<ModelBackup>& copies, const QDateTime& madeAt, int copy) {
    return std::any_of(copies.begin(), copies.end(), [&](const ModelBackup& backup) {
        return backup.madeAt == madeAt && backup.copy == copy;
    });
}

}  // namespace

std::optional<RosterErrorKind> RefusalOfClassName(const QString& name) {
    // Counts code points, not UTF-16 units: 😀小明 is 3 long here, though its QString size is 4.
    const qsizetype length = name.toUcs4().size();
    if (length < 1 || length > 20)
        return RosterErrorKind::ClassNameLength;
    if (name == RosterModel::DefaultClass())
        return RosterErrorKind::ClassNameIsDefault;
    if (name.startsWith(u'.'))
        return RosterErrorKind::ClassNameStartsWithDot;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            return RosterErrorKind::ClassNameCharacters;
    }
    return std::nullopt;
}

QString RosterModel::DefaultClass() {
    return QStringLiteral("默认班级");
}

// For a start of 08:00:00 and three copies this gives 07:59:00, 07:58:59 and 07:58:58.
// RosterSystem's constructor names its files from the same list, so both sides begin with equal
// backups.
std::vector<QDateTime> RosterModel::OldCopyTimes(int oldCopies, const QDateTime& start) {
    std::vector<QDateTime> times;
    for (int i = 0; i < oldCopies; ++i)
        times.push_back(start.addSecs(-60 - i));
    return times;
}

RosterModel RosterModel::Initial(const QStringList& names, int oldCopies, const QDateTime& start) {
    RosterModel model;
    model.now = start;
    model.current = DefaultClass();
    model.classes[model.current] = ClassModel::WithNames(names);
    std::vector<ModelBackup>& copies = model.backups[model.current];
    for (const QDateTime& madeAt : OldCopyTimes(oldCopies, start))
        copies.push_back({madeAt, 0, model.classes[model.current], model.start});
    return model;
}

// Uses find because indexing would add an entry, and with it a name to KnownNames.
const std::vector<ModelBackup>& RosterModel::BackupsOf(const QString& name) const {
    static const std::vector<ModelBackup> kNone;
    const auto found = backups.find(name);
    return found == backups.end() ? kNone : found->second;
}

QString RosterModel::Time() const {
    return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QStringList RosterModel::ClassNames() const {
    QStringList others;
    for (const auto& [name, roster] : classes) {
        if (name != DefaultClass())
            others << name;
    }
    std::sort(others.begin(), others.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    return QStringList{DefaultClass()} + others;
}

QStringList RosterModel::KnownNames() const {
    QStringList names = ClassNames();
    for (const auto& [name, copies] : backups) {
        if (!names.contains(name))
            names << name;
    }
    return names;
}

// The class must exist, as classes.at throws otherwise. The copy takes the first free number of
// its second: 0, then 2, then 3. With 23 earlier copies the list grows to 24, and pruning leaves
// the new one and the 19 newest others.
void RosterModel::BackUp(const QString& name, const QString& spared) {
    std::vector<ModelBackup>& copies = backups[name];
    int copy = 0;
    while (HasCopy(copies, now, copy))
        copy = copy == 0 ? 2 : copy + 1;
    copies.push_back({now, copy, classes.at(name), start});
    SortNewestFirst(copies);
    std::vector<ModelBackup> kept;
    int counted = 0;
    for (const ModelBackup& backup : copies) {
        // The key is tested first, so the spared copy never raises the count. Restoring the oldest
        // of 20 copies keeps the new copy, 19 others and the spared one, 21 in all.
        if (backup.Key() == spared || ++counted <= kKeptBackups)
            kept.push_back(backup);
    }
    copies = std::move(kept);
}

std::optional<RosterErrorKind> RosterModel::Restore(int index) {
    // Copied out before BackUp, which adds to the list and rebuilds it, so index would then mean
    // another copy. index counts from 0, the newest, and must lie within the list.
    const ModelBackup chosen = BackupsOf(current)[size_t(index)];
    BackUp(current, chosen.Key());
    classes[current] = chosen.roster;
    // The copy's today marks stay, but its scores of an earlier start no longer give 今日 back.
    if (chosen.start != start)
        classes[current].ForgetTodayScores();
    boards.clear();
    return std::nullopt;
}

std::optional<RosterErrorKind> RosterModel::CreateClass(const QString& name) {
    if (const auto refusal = RefusalOfClassName(name))
        return refusal;
    if (classes.contains(name))
        return RosterErrorKind::ClassExists;
    classes[name] = ClassModel();
    backups[name];
    return SwitchClass(name);
}

std::optional<RosterErrorKind> RosterModel::SwitchClass(const QString& name) {
    // No name at all is the default class, as the command line and Config.ini have it.
    const QString chosen = name.isEmpty() ? DefaultClass() : name;
    if (!classes.contains(chosen))
        return RosterErrorKind::ClassMissing;
    current = chosen;
    boards.clear();
    return std::nullopt;
}

std::optional<RosterErrorKind> RosterModel::RenameClass(const QString& to) {
    if (current == DefaultClass())
        return RosterErrorKind::DefaultClassFixed;
    if (const auto refusal = RefusalOfClassName(to))
        return refusal;
    // This also catches the class's own name, so below here current and to are different entries.
    if (classes.contains(to))
        return RosterErrorKind::ClassExists;
    // The copies follow their class, all of them or none: copies a removed class left under the
    // new name stay, and one of the same name keeps the rename from happening.
    std::vector<ModelBackup> moved = backups[current];
    // All copies are compared before anything moves, and moved is a separate list, so a refusal
    // leaves both names' backups as they were.
    for (const ModelBackup& copy : backups[to]) {
        if (HasCopy(moved, copy.madeAt, copy.copy))
            return RosterErrorKind::ClassRenameFailed;
    }
    for (const ModelBackup& copy : backups[to])
        moved.push_back(copy);
    SortNewestFirst(moved);
    backups[to] = std::move(moved);
    // Cleared, not erased: the old name stays in KnownNames, so views still show that no copies
    // are left under it.
    backups[current].clear();
    classes[to] = classes.at(current);
    classes.erase(current);
    current = to;
    boards.clear();
    return std::nullopt;
}

std::optional<RosterErrorKind> RosterModel::DeleteClass() {
    if (current == DefaultClass())
        return RosterErrorKind::DefaultClassFixed;
    // Has to come before the erase, as BackUp reads the roster from classes.
    BackUp(current);
    classes.erase(current);
    return SwitchClass(DefaultClass());
}

// Backups keep their rosters and the start they were made in; raising start is how Restore tells a
// copy of an earlier run.
void RosterModel::Restart() {
    for (auto& [name, roster] : classes)
        roster.ResetTodayMarks();
    ++start;
    boards.clear();
}

TeacherView RosterModel::FolderView(const QStringList& names) const {
    TeacherView view;
    view.aspects[kClasses] = ClassNames();
    for (const QString& name : names) {
        // Indexed before the loop so that a name without copies still gets an empty list, as in
        // RosterSystem::FolderView.
        QStringList& stamps = view.aspects[BackupsAspect(name)];
        for (const ModelBackup& copy : BackupsOf(name))
            stamps << copy.Key();
    }
    return view;
}

TeacherView RosterModel::FullView(const QDate& day, const QStringList& names) const {
    TeacherView view = FolderView(names);
    for (const auto& [name, roster] : classes) {
        for (auto& [aspect, lines] : ViewOf(roster, day).aspects)
            view.aspects[name + QStringLiteral(": ") + aspect] = lines;
    }
    return view;
}
