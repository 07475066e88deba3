/*
 * Turns one day's roll into a checklist and writes the ticks back as that day's absences. The
 * constructor reads the roll and sets m_ready only once that has succeeded, so a caller must ask
 * IsReady() before showing the window. Between reading and accept() the list items are the only
 * state: each carries its student's sequence number and tick.
 */
#include "rollcall/AbsentTodayWindow.h"

#include "app/Fonts.h"
#include "app/RosterMessages.h"
#include "app/UserMessage.h"
#include "roster/RosterStore.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The number is kept apart from the label, so accept() never has to parse the padded text.
constexpr int kSequenceRole = Qt::UserRole;
}

AbsentTodayWindow::AbsentTodayWindow(RosterStore& store, ScoringMode mode, QDate today,
                                     QWidget* parent)
    : QDialog(parent), m_store(store), m_today(today), m_list(new QListWidget(this)) {
    setWindowTitle(tr("今日缺席"));
    setFont(Fonts::DialogFont());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("勾选今天缺席的学生（%1），点名时不会抽到他们：")
                                     .arg(today.toString(QStringLiteral("yyyy-MM-dd"))),
                                 this));
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    // The call through the base member pointer is still virtual, so 确定 runs the override below,
    // which can keep the window open.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(320, 420);

    if (!store.IsOpen()) {
        ShowRosterUnavailable(tr("记录缺席"), store.File());
        return;
    }
    const RosterResult<std::vector<Attendance>> roll = store.Roll(mode, today);
    if (!roll) {
        RosterMessages::Show(roll.error);
        return;
    }
    for (const Attendance& student : *roll) {
        auto* item = new QListWidgetItem(
            QStringLiteral("%1  %2").arg(student.sequence, 3).arg(student.name), m_list);
        item->setData(kSequenceRole, student.sequence);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(student.absent ? Qt::Checked : Qt::Unchecked);
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    // An empty roll counts as ready too: the list is merely empty.
    m_ready = true;
}

void AbsentTodayWindow::accept() {
    std::vector<int> absent;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem* item = m_list->item(row);
        if (item->checkState() == Qt::Checked)
            absent.push_back(item->data(kSequenceRole).toInt());
    }
    // The full set of ticks is handed over, an empty one when nobody is absent; a status that
    // holds a value means failure.
    if (const RosterStatus failure = m_store.SetAbsent(m_today, absent)) {
        // The ticks stay on screen, so that the teacher can try again.
        RosterMessages::Show(*failure);
        return;
    }
    QDialog::accept();
}
