/*
 * Puts the history table under two radio buttons for the period and a button that hands the chosen
 * period to the exporter. The button ids are the HistoryPeriod values, so the checked button is
 * the window's one record of the period. Choosing a period resets the model with a new pager,
 * which reads the first page at once, and TellFailure then reports a failed read.
 */
#include "report/HistoryWindow.h"

#include "app/Fonts.h"
#include "app/RosterMessages.h"
#include "report/HistoryModel.h"
#include "roster/RosterStore.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The store is held by reference and must outlive the model that keeps this pager. The period and
// date are copied, so a new period needs a new pager.
HistoryModel::Pager PagerFor(RosterStore& store, HistoryPeriod period, QDate today) {
    return [&store, period, today](qint64 before, int limit) {
        return store.HistoryPage(period, today, before, limit);
    };
}

}  // namespace

HistoryWindow::HistoryWindow(RosterStore& store, QDate today, Exporter exporter, QWidget* parent)
    : QDialog(parent),
      m_store(store),
      m_today(today),
      m_exporter(std::move(exporter)),
      m_periods(new QButtonGroup(this)),
      m_model(new HistoryModel(PagerFor(store, HistoryPeriod::Today, today), this)),
      m_view(new QTableView(this)) {
    setWindowTitle(tr("历史记录"));
    setFont(Fonts::DialogFont());

    auto* todayChoice = new QRadioButton(tr("今天"), this);
    auto* allChoice = new QRadioButton(tr("全部"), this);
    m_periods->addButton(todayChoice, int(HistoryPeriod::Today));
    m_periods->addButton(allChoice, int(HistoryPeriod::All));
    // Must match the period the model was built with above.
    todayChoice->setChecked(true);
    // idClicked follows the user's clicks, not setChecked, so SetPeriod has to call ShowPeriod
    // itself.
    connect(m_periods, &QButtonGroup::idClicked, this, &HistoryWindow::ShowPeriod);
    auto* exportButton = new QPushButton(tr("导出"), this);
    connect(exportButton, &QPushButton::clicked, this, [this] { m_exporter(Period()); });

    auto* choices = new QHBoxLayout;
    choices->addWidget(todayChoice);
    choices->addWidget(allChoice);
    choices->addStretch();
    choices->addWidget(exportButton);

    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->verticalHeader()->hide();
    // Fixed sizes: fitting columns or rows to their contents would read every page at once.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setStretchLastSection(true);
    const QFontMetrics metrics = m_view->fontMetrics();
    m_view->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    m_view->setColumnWidth(0,
                           metrics.horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 16);
    // Room for eight Chinese characters, the names' own script in any language: not a text.
    m_view->setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("姓名")) * 4);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(m_view);
    resize(440, 460);

    // The model read its first page while it was being constructed, so a failure is already known
    // here.
    TellFailure();
}

HistoryPeriod HistoryWindow::Period() const {
    // checkedId is -1 when nothing is checked; the constructor checks one button and the exclusive
    // group keeps one checked.
    return static_cast<HistoryPeriod>(m_periods->checkedId());
}

void HistoryWindow::SetPeriod(HistoryPeriod period) {
    // button() gives null for an id that was not added, so period must be Today or All.
    m_periods->button(int(period))->setChecked(true);
    ShowPeriod();
}

void HistoryWindow::ShowPeriod() {
    m_model->Reset(PagerFor(m_store, Period(), m_today));
    TellFailure();
}

void HistoryWindow::TellFailure() {
    if (const RosterStatus& failure = m_model->Failure())
        RosterMessages::Show(
            tr("历史记录没有读出来，窗口里的记录可能不全。请稍后再试；如果仍然不行，"
               "请重新启动 Kestova。"),
            *failure);
}
