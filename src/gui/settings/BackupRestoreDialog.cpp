/*
 * Lists the roster's backups with their time and student count, and replaces the current roster
 * with the one the teacher picks. The constructor builds the widgets and has Fill load the list
 * once; OnRestore then maps the selected table row back to the same index in m_backups. The
 * password is kept because both counting and restoring need it, while the mode serves only the
 * counting.
 */
#include "settings/BackupRestoreDialog.h"

#include "app/Fonts.h"
#include "app/RosterMessages.h"
#include "app/UserMessage.h"
#include "rollcall/RollCallController.h"
#include "roster/RosterStore.h"
#include "settings/RosterGrid.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

}  // namespace

BackupRestoreDialog::BackupRestoreDialog(RosterStore& store, const RollCallController& rollCall,
                                         const QString& password, ScoringMode mode, QWidget* parent)
    : QDialog(parent),
      m_store(store),
      m_rollCall(rollCall),
      m_password(password),
      m_list(new QTableWidget(this)) {
    setWindowTitle(tr("恢复备份"));
    setFont(Fonts::DialogFont());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        tr("每次导入或保存名单之前都会备份花名册，最多保留 %1 份。").arg(RosterBackups::kKept),
        this));
    m_list->setObjectName(QStringLiteral("backups"));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    layout->addWidget(m_list);

    auto* buttons = new QDialogButtonBox(this);
    m_restoreButton = buttons->addButton(tr("恢复"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    // Only OnRestore is connected to this button, not the box's accepted signal, so a refused or
    // failed restore leaves the dialog open.
    connect(m_restoreButton, &QPushButton::clicked, this, &BackupRestoreDialog::OnRestore);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Fill enables or disables m_restoreButton, so it has to run after the button is created.
    Fill(mode);
    resize(sizeHint().expandedTo(QSize(360, 320)));
}

void BackupRestoreDialog::Fill(ScoringMode mode) {
    m_backups = m_store.Backups().List();
    m_list->setColumnCount(2);
    m_list->setHorizontalHeaderLabels({tr("备份时间"), tr("学生人数")});
    m_list->setRowCount(int(m_backups.size()));
    for (int row = 0; row < int(m_backups.size()); ++row) {
        // Row n shows m_backups[n]; sorting or filtering the table alone would make OnRestore pick
        // the wrong backup.
        const RosterBackup& backup = m_backups[size_t(row)];
        const RosterResult<int> students =
            RosterStore::CountStudentsIn(backup.path, m_password, mode);
        m_list->setItem(row, 0, new QTableWidgetItem(backup.madeAt.toString(kTimeFormat)));
        // A backup whose students cannot be counted keeps its row, so the row numbers still match
        // m_backups.
        auto* count = new QTableWidgetItem(students ? QString::number(*students) : tr("无法打开"));
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_list->setItem(row, 1, count);
    }
    m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    if (!m_backups.empty())
        m_list->selectRow(0);
    m_restoreButton->setEnabled(!m_backups.empty());
}

void BackupRestoreDialog::OnRestore() {
    const int row = m_list->currentRow();
    // currentRow is -1 when nothing is selected, as with an empty list.
    if (row < 0 || row >= int(m_backups.size()))
        return;
    const RosterBackup& chosen = m_backups[size_t(row)];
    const QString when = chosen.madeAt.toString(kTimeFormat);
    // Answer 0 is the first button, 恢复; any other result cancels. The roll-call check comes
    // second, so it judges the state after the teacher has answered, not when the question opened.
    if (AskUser(tr("用 %1 的备份替换现在的花名册吗？\r\n现在的花名册会先备份。").arg(when),
                {tr("恢复"), tr("取消")}, 1, MessageIcon::Warning) != 0 ||
        m_rollCall.RefusesDuringRollCall(tr("恢复备份")))
        return;
    if (const RosterStatus failure = m_store.Restore(chosen.path, m_password)) {
        RosterMessages::Show(tr("恢复失败：%1").arg(RosterMessages::Describe(*failure)), *failure);
        return;
    }
    ShowMessage(tr("已恢复 %1 的备份。").arg(when), MessageIcon::Information);
    accept();
}
