#include "app/ClassCommands.h"

#include "app/LiveDialog.h"
#include "app/RosterMessages.h"
#include "app/UserMessage.h"
#include "config/ConfigFile.h"
#include "rollcall/RollCallController.h"
#include "roster/ClassFolder.h"
#include "roster/RosterStore.h"

#include <QDateTime>

#include <utility>

namespace {

// Why a class's name was not taken, for the dialog that asked for it, which keeps the name for
// the teacher to correct. Any other failure, which no other name mends, goes to an error box with
// its details instead, and the dialog ends (empty).
QString ReasonToCorrect(const RosterError& failure) {
    switch (failure.kind) {
        case RosterErrorKind::ClassNameLength:
        case RosterErrorKind::ClassNameIsDefault:
        case RosterErrorKind::ClassNameStartsWithDot:
        case RosterErrorKind::ClassNameCharacters:
        case RosterErrorKind::ClassExists:
            return RosterMessages::Describe(failure);
        default:
            RosterMessages::Show(failure);
            return QString();
    }
}

}  // namespace

ClassCommands::ClassCommands(ConfigFile& config, RosterStore& store, RollCallController& rollCall,
                             QObject* parent)
    : QObject(parent), m_config(config), m_store(store), m_rollCall(rollCall) {}

QString ClassCommands::WindowTitle(const QString& title) const {
    return ClassFolder::IsDefault(m_class) ? title : QStringLiteral("%1 - %2").arg(title, m_class);
}

void ClassCommands::OpenAtStart(const QString& startClass) {
    QString name = startClass.isEmpty() ? m_config.ClassName() : startClass;
    if (!ClassFolder::Exists(name)) {
        // Config.ini names a class that is gone (or no class at all): never create one for it.
        ShowMessage(tr("没有找到班级“%1”，现在使用%2。")
                        .arg(name, RosterMessages::ClassDisplayName(QString())));
        name.clear();
    }
    m_class = ClassFolder::IsDefault(name) ? ClassFolder::DefaultName() : name;
    if (!startClass.isEmpty())
        m_config.SetClassName(ClassFolder::IsDefault(name) ? QString() : name);
    ResetOtherClasses();
    OpenRoster(true);
}

void ClassCommands::ResetOtherClasses() {
    // Today marks cover the time since the program started, in every class. A class that
    // cannot be opened is told about when the teacher switches to it.
    for (const QString& name : ClassFolder::Names()) {
        if (name == m_class)
            continue;
        RosterStore other;
        other.UseFile(ClassFolder::FileOf(name), ClassFolder::BackupFolderOf(name));
        if (!other.Open(m_config.DatabasePassword()))
            other.ResetTodayMarks();
    }
}

void ClassCommands::OpenRoster(bool startUp) {
    m_store.UseFile(ClassFolder::FileOf(m_class), ClassFolder::BackupFolderOf(m_class));
    RosterStatus failure = m_store.Open(m_config.DatabasePassword());
    // The start-up reset, once for this start of Kestova: switching, renaming, restoring or
    // reopening later keeps the day's marks. A roster that cannot take it is not used.
    if (!failure && startUp && (failure = m_store.ResetTodayMarks()))
        m_store.Close();
    if (failure)
        RosterMessages::Show(RosterMessages::Describe(*failure) +
                                 tr("\r\n\r\n点名和打分暂时不能使用，文件没有被改动。"
                                    "请解决上述问题后重新启动 Kestova。"),
                             *failure);
    Q_EMIT CurrentClassChanged();
}

void ClassCommands::Switch(const QString& name) {
    if (!ClassFolder::Exists(name)) {
        ShowMessage(tr("没有班级“%1”。").arg(name));
        return;
    }
    if (m_rollCall.RefusesDuringRollCall(tr("切换班级"))) {
        Q_EMIT CurrentClassChanged();  // the menu's check goes back to the class still open
        return;
    }
    Q_EMIT RosterWindowsMustClose();
    m_class = ClassFolder::IsDefault(name) ? ClassFolder::DefaultName() : name;
    m_config.SetClassName(ClassFolder::IsDefault(name) ? QString() : name);
    OpenRoster();
}

void ClassCommands::AskClassName(const QString& title, const QString& initial,
                                 ClassNameDialog::Command command) {
    ClassNameDialog dialog(title, initial, std::move(command));
    LiveDialog::KeepOthersLive(dialog);
    dialog.exec();
}

void ClassCommands::CreateClass() {
    if (m_rollCall.RefusesDuringRollCall(tr("新建班级")))
        return;
    QString created;
    AskClassName(tr("新建班级"), QString(), [this, &created](const QString& name) {
        // A roll call may have started while the question was open.
        if (const QString refusal = m_rollCall.RefusalDuringRollCall(tr("新建班级"));
            !refusal.isEmpty())
            return refusal;
        if (const RosterStatus failure = ClassFolder::Create(name, m_config.DatabasePassword()))
            return ReasonToCorrect(*failure);
        created = name;
        return QString();
    });
    if (!created.isEmpty())
        Switch(created);
}

void ClassCommands::RenameCurrent() {
    if (m_rollCall.RefusesDuringRollCall(tr("重命名班级")))
        return;
    const QString from = m_class;
    AskClassName(tr("重命名班级"), from, [this, from](const QString& to) {
        // Unchanged, or another class chosen meanwhile: nothing to rename.
        if (to == from || m_class != from)
            return QString();
        if (const QString refusal = m_rollCall.RefusalDuringRollCall(tr("重命名班级"));
            !refusal.isEmpty())
            return refusal;
        // Refused before the roster windows close for it.
        if (const RosterStatus refusal = ClassFolder::RefuseName(to))
            return RosterMessages::Describe(*refusal);
        Q_EMIT RosterWindowsMustClose();
        // The roster is closed while its file changes name.
        m_store.Close();
        const RosterStatus failure = ClassFolder::Rename(from, to);
        const QString reason = failure ? ReasonToCorrect(*failure) : QString();
        if (!failure) {
            m_config.SetClassName(to);
            m_class = to;
        }
        OpenRoster();
        return reason;
    });
}

void ClassCommands::DeleteCurrent() {
    const QString name = m_class;
    if (ClassFolder::IsDefault(name) || m_rollCall.RefusesDuringRollCall(tr("删除班级")))
        return;
    if (AskUser(tr("删除班级“%1”吗？\r\n它的名单会移到 backups/classes 文件夹，不会彻底删除。")
                    .arg(name),
                {tr("删除"), tr("取消")}, 1, MessageIcon::Warning) != 0 ||
        m_class != name || m_rollCall.RefusesDuringRollCall(tr("删除班级")))
        return;
    Q_EMIT RosterWindowsMustClose();
    m_store.Close();
    if (const RosterStatus failure = ClassFolder::Remove(name, QDateTime::currentDateTime())) {
        RosterMessages::Show(*failure);
        OpenRoster();
        return;
    }
    // Straight to the default class, not through Switch: the store must never stay closed with
    // the deleted class, whatever else is on screen.
    m_class = ClassFolder::DefaultName();
    m_config.SetClassName(QString());
    OpenRoster();
}
