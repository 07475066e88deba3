/*
 * Turns a RosterError into text for the message box. Describe picks a sentence by error.kind and
 * fills in the fields that kind uses, with FileProblem supplying the common sentence for trouble
 * with the roster file. Detail builds a separate technical line from the engine's text, its code
 * and a failed rollback. The two Show functions bring both parts together and hand them to
 * ShowErrorBox. Nothing here keeps state or changes the roster.
 */
#include "app/RosterMessages.h"

#include "app/UserMessage.h"
#include "roster/ClassFolder.h"
#include "roster/RosterSchema.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace RosterMessages {
namespace {

// "无法使用花名册数据库“file”：reason。"
QString FileProblem(const RosterError& error, const char* reason) {
    // reason comes in untranslated, only marked by QT_TRANSLATE_NOOP in Describe, and is looked up
    // here at run time. Both values go into one arg() call, which replaces %1 and %2 in a single
    // pass: a file named a%2.mdb is shown as it is instead of having the reason put into its name.
    return QCoreApplication::translate("RosterMessages", "无法使用花名册数据库“%1”：%2。")
        .arg(error.file, QCoreApplication::translate("RosterMessages", reason));
}

}  // namespace

// error.sequence counts different things by kind: a student's number for StudentGone, a position
// among the names for NameTooLong, a row for NotANumber. The switch has no default, so a compiler
// with that warning on can point out a kind left without a case.
QString Describe(const RosterError& error) {
    switch (error.kind) {
        case RosterErrorKind::Closed:
            return QCoreApplication::translate(
                "RosterMessages",
                "花名册没有打开，这次没有读写任何内容。请重新选择班级，或重新启动 Kestova。");
        case RosterErrorKind::Engine:
            // An empty rollbackFailure means that no undo went wrong, so the teacher may try
            // again. With text in it, changes may still be in the file, and the message asks for a
            // restart and a look at the roster instead.
            return error.rollbackFailure.isEmpty()
                       ? QCoreApplication::translate(
                             "RosterMessages",
                             "花名册数据库出错，这次没有做任何修改。请稍后再试；如果仍然不行，"
                             "请重新启动 Kestova。")
                       : QCoreApplication::translate(
                             "RosterMessages",
                             "花名册数据库出错，已做的修改也无法撤销。请重新启动 Kestova "
                             "后检查名单。");
        case RosterErrorKind::FileIsFolder:
            return FileProblem(
                error, QT_TRANSLATE_NOOP("RosterMessages", "这是一个文件夹，不是数据库文件"));
        case RosterErrorKind::FileIsPlainDatabase:
            return FileProblem(
                error,
                QT_TRANSLATE_NOOP("RosterMessages", "这是一个未加密的数据库，不是 Kestova 花名册"));
        case RosterErrorKind::WrongPasswordOrDamaged:
            return FileProblem(error, QT_TRANSLATE_NOOP("RosterMessages",
                                                        "密码不正确，或者该文件不是 Kestova "
                                                        "花名册数据库，或者已经损坏"));
        case RosterErrorKind::FileBusy:
            return FileProblem(error,
                               QT_TRANSLATE_NOOP("RosterMessages", "另一个程序正在使用该文件"));
        case RosterErrorKind::FileNoPermission:
            return FileProblem(
                error, QT_TRANSLATE_NOOP("RosterMessages", "没有读写该文件的权限，或者无法打开它"));
        case RosterErrorKind::FileUnopenable:
            return FileProblem(error, QT_TRANSLATE_NOOP("RosterMessages", "无法打开该文件"));
        case RosterErrorKind::FileUncreatable:
            return FileProblem(
                error,
                QT_TRANSLATE_NOOP("RosterMessages", "无法创建该文件，所在文件夹不存在或不可写"));
        case RosterErrorKind::FileReadOnly:
            return FileProblem(
                error, QT_TRANSLATE_NOOP("RosterMessages", "该文件或所在文件夹是只读的，无法写入"));
        case RosterErrorKind::DiskFull:
            return FileProblem(error, QT_TRANSLATE_NOOP("RosterMessages", "磁盘已满"));
        case RosterErrorKind::TablesUncreatable:
            return FileProblem(error,
                               QT_TRANSLATE_NOOP("RosterMessages", "无法创建花名册的数据表"));
        case RosterErrorKind::TodayResetFailed:
            return FileProblem(error, QT_TRANSLATE_NOOP("RosterMessages", "无法清除今日成绩"));
        case RosterErrorKind::StudentGone:
            // Each arg() fills the lowest place number left, at every spot where it stands: for
            // number 7 the first call settles %1, and the second puts the name into both %2. The
            // name goes last, so a percent sign in it is not taken for a place.
            return QCoreApplication::translate(
                       "RosterMessages",
                       "名单中已没有序号为 %1 的学生“%2”，没有为%2记下或撤销任何成绩。"
                       "名单可能在点名之后被导入或修改了。")
                .arg(error.sequence)
                .arg(error.name);
        case RosterErrorKind::CounterFull:
            // Name and column are filled together, so the single calls after them start at %3.
            // With value 98 and added 5, 98 goes to %3, 5 to %4 and the limit Roster::kMaxNumber
            // to %5.
            return QCoreApplication::translate(
                       "RosterMessages",
                       "%1的“%2”已经是 %3，再加 %4 就超过了名单能记下的最大数 %5，"
                       "这次的成绩没有记下。")
                .arg(error.name, error.column)
                .arg(error.value)
                .arg(error.added)
                .arg(Roster::kMaxNumber);
        case RosterErrorKind::NotAScore:
            return QCoreApplication::translate("RosterMessages",
                                               "历史记录中的成绩“%1”不是分数或等级，无法撤销。")
                .arg(error.text);
        case RosterErrorKind::NameTooLong:
            return QCoreApplication::translate("RosterMessages",
                                               "第%1个名字“%2”超过了 %3 个字，名单没有改动。")
                .arg(error.sequence)
                .arg(error.name)
                .arg(Roster::kNameChars);
        case RosterErrorKind::NotANumber:
            // The rejected text goes in last, below the explanation: a %1 or %2 inside it can no
            // longer catch one of the other values.
            return QCoreApplication::translate("RosterMessages",
                                               "第%1行的“%2”不是 0 到 %3 之间的整数：\r\n%4\r\n\r\n"
                                               "名单未保存，请改正后再保存。")
                .arg(error.sequence)
                .arg(Roster::FieldTitle(error.column))
                .arg(Roster::kMaxNumber)
                .arg(error.text);
        case RosterErrorKind::BackupFailed:
            return QCoreApplication::translate(
                "RosterMessages",
                "无法备份花名册，为了不丢失成绩，这次没有做任何修改。请检查 backups 文件夹能否"
                "写入、磁盘是否已满，然后再试。");
        case RosterErrorKind::RestoreFailed:
            // Only the last part of the path is shown, for instance a.mdb for /x/backups/a.mdb,
            // whereas FileProblem shows error.file as it comes.
            return QCoreApplication::translate(
                       "RosterMessages",
                       "无法恢复备份“%1”，花名册还是原来的。请换一份备份再试，"
                       "或者重新启动 Kestova 后再试。")
                .arg(QFileInfo(error.file).fileName());
        case RosterErrorKind::BackupUnopenable:
            return QCoreApplication::translate("RosterMessages",
                                               "无法用现在的密码打开备份“%1”，花名册还是原来的。")
                .arg(QFileInfo(error.file).fileName());
        case RosterErrorKind::ClassNameLength:
            return QCoreApplication::translate("RosterMessages", "班级名称要有 1 到 %1 个字。")
                .arg(ClassFolder::kMaxNameChars);
        case RosterErrorKind::ClassNameIsDefault:
            return QCoreApplication::translate("RosterMessages", "“%1”是默认班级的名称，请换一个。")
                .arg(error.name);
        case RosterErrorKind::ClassNameStartsWithDot:
            return QCoreApplication::translate("RosterMessages", "班级名称不能以“.”开头。");
        case RosterErrorKind::ClassNameCharacters:
            return QCoreApplication::translate("RosterMessages",
                                               "班级名称不能含有 / \\ : * ? \" < > | 或控制字符。");
        case RosterErrorKind::ClassExists:
            return QCoreApplication::translate("RosterMessages", "班级“%1”已经有了。")
                .arg(error.name);
        case RosterErrorKind::ClassMissing:
            return QCoreApplication::translate("RosterMessages", "没有班级“%1”。").arg(error.name);
        case RosterErrorKind::DefaultClassFixed:
            return QCoreApplication::translate("RosterMessages", "默认班级不能改名，也不能删除。");
        case RosterErrorKind::ClassFolderFailed:
            return QCoreApplication::translate(
                       "RosterMessages",
                       "无法创建班级文件夹，没有新建班级“%1”。请检查 classes "
                       "文件夹能否写入后再试。")
                .arg(error.name);
        case RosterErrorKind::ClassRenameFailed:
            return QCoreApplication::translate(
                       "RosterMessages",
                       "无法给班级“%1”改名，班级和它的备份都还是原来的名字。"
                       "请检查 classes 和 backups 文件夹能否写入后再试。")
                .arg(error.name);
        case RosterErrorKind::ClassRemoveFailed:
            return QCoreApplication::translate(
                       "RosterMessages",
                       "无法删除班级“%1”，它的名单保持原样。请检查 classes 和 backups "
                       "文件夹能否写入后再试。")
                .arg(error.name);
    }
    // Reached only by a kind value that has no case above; it gets the same words as an engine
    // error without a failed rollback.
    return QCoreApplication::translate("RosterMessages",
                                       "花名册数据库出错，这次没有做任何修改。请稍后再试；如果仍然"
                                       "不行，请重新启动 Kestova。");
}

// An engineCode of 0 counts as no code. The detail "disk full" with code 13 gives "disk full (code
// 13)", and a rollback failure "locked" makes it "disk full (code 13); rollback: locked". With
// nothing to report the result is empty, and ShowErrorBox then writes no detail line.
QString Detail(const RosterError& error) {
    QStringList parts;
    if (!error.detail.isEmpty())
        parts << (error.engineCode
                      ? QStringLiteral("%1 (code %2)").arg(error.detail).arg(error.engineCode)
                      : error.detail);
    if (!error.rollbackFailure.isEmpty())
        parts << QStringLiteral("rollback: %1").arg(error.rollbackFailure);
    return parts.join(QStringLiteral("; "));
}

void Show(const RosterError& error) {
    Show(Describe(error), error);
}

void Show(const QString& text, const RosterError& error) {
    ShowErrorBox(text, Detail(error));
}

QString ClassDisplayName(const QString& name) {
    // The default class's name is looked up in the translation context ClassFolder, not
    // RosterMessages; a change of context here needs the translation moved too, or the Chinese
    // source text appears. Other names are returned unchanged.
    return ClassFolder::IsDefault(name) ? QCoreApplication::translate("ClassFolder", "默认班级")
                                        : name;
}

}  // namespace RosterMessages
