/*
 * Shows the statistics of a period as a table beside three chart tabs. Refresh works out the
 * range, reads the figures and gives them to the table model, from which the charts and the
 * exporter take them. Charts are drawn late: m_stale marks the tabs that are out of date, and
 * ShowChart draws a marked one when its tab comes into view. The selected row chooses the student
 * of the timeline. The constructor calls Refresh once the model, tabs and controls are all in
 * place.
 */
#include "report/StatsWindow.h"

#include "app/Fonts.h"
#include "app/RosterMessages.h"
#include "app/UserMessage.h"
#include "report/StatsTableModel.h"
#include "roster/RosterStore.h"
#include "stats/StatsReader.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QDateEdit* DateEdit(const QDate& date, QWidget* parent) {
    auto* edit = new QDateEdit(date, parent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return edit;
}

}  // namespace

// Modes other than Grade are treated as TenPoint. The custom range starts as the first of the
// month up to today. charts must not be null, as its views are made here.
StatsWindow::StatsWindow(std::unique_ptr<StatsCharts> charts, RosterStore& store, ScoringMode mode,
                         QDate today, StatsPeriod period, Exporter exporter,
                         ChartFileChooser chooser, QWidget* parent)
    : QDialog(parent),
      m_chartViews(std::move(charts)),
      m_store(store),
      m_mode(mode == ScoringMode::Grade ? ScoringMode::Grade : ScoringMode::TenPoint),
      m_today(today),
      m_exporter(std::move(exporter)),
      m_chooser(std::move(chooser)),
      m_period(new QComboBox(this)),
      m_from(DateEdit(QDate(today.year(), today.month(), 1), this)),
      m_to(DateEdit(today, this)),
      m_termStart(DateEdit(today, this)),
      m_fairness(new QLabel(this)),
      m_model(new StatsTableModel(this)),
      m_view(new QTableView(this)),
      m_charts(new QTabWidget(this)),
      m_figures(new QSplitter(this)) {
    setWindowTitle(tr("统计"));
    setFont(Fonts::DialogFont());
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    // Done before MakeControls connects dateChanged, so filling in the stored date does not save
    // it again. After a failed read the field keeps today.
    const RosterResult<QDate> termStart = StatsReader(store.Connection()).TermStart(today);
    if (termStart)
        m_termStart->setDate(*termStart);
    else
        RosterMessages::Show(tr("本学期的开始日期没有读出来，先用今天。请稍后再试；如果仍然不行，"
                                "请重新启动 Kestova。"),
                             termStart.error);

    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With single selection selectedRows has one row at most, which is why its front is enough
    // elsewhere.
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSortingEnabled(true);
    // The model has no columns yet; it remembers column 0 ascending, and the first Show sorts by
    // it.
    m_view->sortByColumn(0, Qt::AscendingOrder);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    // In the order of kCallsTab, kScoresTab and kTimelineTab.
    m_charts->addTab(m_chartViews->CallView(m_charts), tr("点名分布"));
    m_charts->addTab(m_chartViews->ScoreView(m_charts), tr("成绩分布"));
    m_charts->addTab(m_chartViews->TimelineView(m_charts), tr("学生成绩"));

    m_figures->addWidget(m_view);
    m_figures->addWidget(m_charts);
    // A larger window widens the charts.
    m_figures->setStretchFactor(0, 0);
    m_figures->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeControls(period));
    layout->addWidget(m_fairness);
    layout->addWidget(m_figures, 1);

    // Needs the selection model that setModel created above. Choosing a student brings up the
    // timeline: if its tab is already in view it is drawn here, otherwise the change of tab calls
    // ShowChart.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        m_stale[kTimelineTab] = true;
        if (m_charts->currentIndex() == kTimelineTab)
            ShowChart(kTimelineTab);
        else
            m_charts->setCurrentIndex(kTimelineTab);
    });
    // Connected after the tabs are added, since adding the first one already emits currentChanged,
    // when the model has no figures yet.
    connect(m_charts, &QTabWidget::currentChanged, this, &StatsWindow::ShowChart);
    Refresh();
    // A class is a few dozen rows: the columns fit them once, and the headings keep them wide
    // enough for the next period's.
    m_view->resizeColumnsToContents();
    // The table as wide as its columns, the charts the rest.
    m_tableWidth = 2 * m_view->frameWidth() + m_view->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < m_model->columnCount(); ++column)
        m_tableWidth += m_view->columnWidth(column);
    const int chartsWidth = 560;
    // A table 620 wide asks for 620 + 560 + 40 = 1220; one 400 wide would ask for 1000 and gets
    // the minimum of 1100.
    resize(std::max(1100, m_tableWidth + chartsWidth + 40), 620);
}

void StatsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only now does the splitter have its width to share out.
    if (!m_sized) {
        m_figures->setSizes({m_tableWidth, m_figures->width() - m_tableWidth});
        // Once only, so that showing the window again leaves the splitter where the user dragged
        // it.
        m_sized = true;
    }
}

// Sets the starting values of the controls before connecting them, so that no signal runs Refresh
// while the constructor is still building the window. The period and date fields already exist;
// the buttons and labels are made here.
QWidget* StatsWindow::MakeControls(StatsPeriod period) {
    auto* controls = new QWidget(this);
    const std::pair<StatsPeriod, QString> periods[] = {
        {StatsPeriod::Week, tr("本周")},     {StatsPeriod::Month, tr("本月")},
        {StatsPeriod::Term, tr("本学期")},   {StatsPeriod::All, tr("全部")},
        {StatsPeriod::Custom, tr("自定义")},
    };
    // Each item carries its StatsPeriod as data, so the order of the list is free of the enum's
    // values. Inside the loop period is the item's; after it, the argument again.
    for (const auto& [period, text] : periods)
        m_period->addItem(text, int(period));
    m_period->setCurrentIndex(m_period->findData(int(period)));
    m_from->setEnabled(period == StatsPeriod::Custom);
    m_to->setEnabled(period == StatsPeriod::Custom);
    // The two dates can be edited for the custom period alone; they are switched before Refresh
    // reads.
    connect(m_period, &QComboBox::currentIndexChanged, this, [this] {
        const bool custom = Period() == StatsPeriod::Custom;
        m_from->setEnabled(custom);
        m_to->setEnabled(custom);
        Refresh();
    });
    connect(m_from, &QDateEdit::dateChanged, this, &StatsWindow::Refresh);
    connect(m_to, &QDateEdit::dateChanged, this, &StatsWindow::Refresh);
    connect(m_termStart, &QDateEdit::dateChanged, this, &StatsWindow::OnTermStartEdited);

    // Enter exports, as in the history window.
    auto* exportButton = new QPushButton(tr("导出"), controls);
    exportButton->setDefault(true);
    // Exports the figures the table holds, in its present sort order, without reading the store
    // again.
    connect(exportButton, &QPushButton::clicked, this, [this] { m_exporter(m_model->Stats()); });
    auto* saveButton = new QPushButton(tr("保存图表…"), controls);
    saveButton->setShortcut(QKeySequence::Save);
    connect(saveButton, &QPushButton::clicked, this, &StatsWindow::SaveChart);

    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(tr("时段："), controls));
    row->addWidget(m_period);
    row->addWidget(m_from);
    row->addWidget(new QLabel(QStringLiteral("–"), controls));
    row->addWidget(m_to);
    row->addSpacing(16);
    row->addWidget(new QLabel(tr("学期开始："), controls));
    row->addWidget(m_termStart);
    row->addStretch();
    row->addWidget(exportButton);
    row->addWidget(saveButton);
    // The controls in the order they are seen, then the table and the charts' tabs: from the
    // period, Shift+Tab reaches the charts.
    QWidget* previous = m_period;
    // The casts give the braced list a single element type, without which the loop could not
    // deduce one. setTabOrder links one pair at a time, so each widget becomes the start of the
    // next link.
    for (QWidget* next : {static_cast<QWidget*>(m_from), static_cast<QWidget*>(m_to),
                          static_cast<QWidget*>(m_termStart), static_cast<QWidget*>(exportButton),
                          static_cast<QWidget*>(saveButton), static_cast<QWidget*>(m_view),
                          static_cast<QWidget*>(m_charts)}) {
        setTabOrder(previous, next);
        previous = next;
    }
    return controls;
}

StatsPeriod StatsWindow::Period() const {
    return static_cast<StatsPeriod>(m_period->currentData().toInt());
}

void StatsWindow::SetPeriod(StatsPeriod period) {
    // A changed index runs Refresh through currentIndexChanged; setting the period already shown
    // reads nothing.
    m_period->setCurrentIndex(m_period->findData(int(period)));
}

QString StatsWindow::FairnessText() const {
    return m_fairness->text();
}

// A spread of most 5, least 0 and neverCalled 3 gives 最多 5 次，最少 0 次，3 人未被点到.
QString StatsWindow::FairnessLine(const CallSpread& spread) {
    return tr("最多 %1 次，最少 %2 次，%3 人未被点到")
        .arg(spread.most)
        .arg(spread.least)
        .arg(spread.neverCalled);
}

void StatsWindow::Refresh() {
    // Kept in a member because ShowTimeline reads a student's marks for it later, when that tab is
    // drawn.
    m_range = RangeOf(Period(), m_today, m_termStart->date(), {m_from->date(), m_to->date()});
    RosterResult<ClassStats> stats = StatsReader(m_store.Connection()).Read(m_mode, m_range);
    // Returns before the model, the selection or the stale marks are touched, so the old figures
    // stay up as the message says.
    if (!stats) {
        RosterMessages::Show(tr("统计没有读出来，窗口里的数字还是上一次的。请稍后再试；如果仍然"
                                "不行，请重新启动 Kestova。"),
                             stats.error);
        return;
    }
    const StudentTally* chosen = nullptr;
    const QModelIndexList selected = m_view->selectionModel()->selectedRows();
    if (!selected.isEmpty())
        chosen = m_model->StudentAt(selected.front().row());
    // Copied before Show, which replaces the tallies chosen points into. The reset also clears the
    // selection, so the name is what finds the student again at a new row.
    const QString chosenName = chosen ? chosen->name : QString();

    m_fairness->setText(FairnessLine(stats->Spread()));
    {
        // Silences selectionChanged for this block; otherwise selecting the row again would switch
        // to the timeline at every change of period.
        const QSignalBlocker quiet(m_view->selectionModel());
        m_model->Show(std::move(*stats.value));
        // The view keeps spans by row number. If the roster part goes from 30 students to 28, the
        // span on row 30 must go before row 28 gets one. Sorting leaves the separator in place, so
        // spans are set only here.
        m_view->clearSpans();
        if (m_model->SeparatorRow() >= 0)
            m_view->setSpan(m_model->SeparatorRow(), 0, 1, m_model->columnCount());
        // Looks among the roster's students only; a chosen name that is gone from it ends up
        // unselected.
        const int row = m_model->RowOf(chosenName);
        if (row >= 0)
            m_view->selectRow(row);
    }
    // The chart in view is drawn now, the others when their tab is chosen.
    m_stale.fill(true);
    ShowChart(m_charts->currentIndex());
}

void StatsWindow::ShowChart(int tab) {
    // The index is -1 when there is no current tab. A tab that is not stale keeps its drawing, so
    // going back and forth between tabs costs no new reads.
    if (tab < 0 || tab >= int(m_stale.size()) || !m_stale[tab])
        return;
    m_stale[tab] = false;
    if (tab == kCallsTab)
        m_chartViews->ShowCalls(m_model->Stats());
    else if (tab == kScoresTab)
        m_chartViews->ShowScores(m_model->Stats());
    else
        ShowTimeline();
}

void StatsWindow::ShowTimeline() {
    const QModelIndexList selected = m_view->selectionModel()->selectedRows();
    // No selection counts as no student, and the chart is then told to show none.
    const StudentTally* student =
        selected.isEmpty() ? nullptr : m_model->StudentAt(selected.front().row());
    if (!student) {
        m_chartViews->ShowNoStudent();
        return;
    }
    // Reads the marks of this one student, over the range Refresh last set.
    const RosterResult<std::vector<ScoreMark>> marks =
        StatsReader(m_store.Connection()).Timeline(student->name, m_mode, m_range);
    if (!marks) {
        RosterMessages::Show(tr("%1的成绩没有读出来。请稍后再试；如果仍然不行，请重新启动 "
                                "Kestova。")
                                 .arg(student->name),
                             marks.error);
        return;
    }
    m_chartViews->ShowStudent(student->name, m_mode, *marks);
}

void StatsWindow::OnTermStartEdited() {
    // RosterStatus holds a value only on failure, so this branch is the error path.
    if (const RosterStatus failure =
            StatsReader(m_store.Connection()).SetTermStart(m_termStart->date())) {
        RosterMessages::Show(tr("本学期的开始日期没有保存，下次打开统计时还是原来的日期：%1")
                                 .arg(RosterMessages::Describe(*failure)),
                             *failure);
        return;
    }
    // Other periods are not read again. When Term is chosen later, its Refresh takes the new date
    // from the field.
    if (Period() == StatsPeriod::Term)
        Refresh();
}

void StatsWindow::SaveChart() {
    QWidget* view = m_charts->currentWidget();
    // The time, an underscore and the tab's title, as in …_点名分布.png; the seconds keep charts saved
    // one after another apart.
    const QString suggested =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy年MM月dd日HH时mm分ss秒")) +
        QLatin1Char('_') + m_charts->tabText(m_charts->currentIndex()) + QStringLiteral(".png");
    // An empty path means no file was chosen, and the method ends without a message.
    const QString path = m_chooser(suggested);
    if (path.isEmpty())
        return;
    // grab draws the view at its present size, so a larger window gives a larger picture. The
    // format is PNG whatever ending the chosen path has.
    if (!view->grab().save(path, "PNG"))
        ShowErrorBox(tr("图表没有保存到 %1。请检查文件夹能否写入、磁盘是否已满，然后再试。")
                         .arg(QDir::toNativeSeparators(path)),
                     QStringLiteral("QPixmap::save(\"%1\", \"PNG\") failed")
                         .arg(QDir::toNativeSeparators(path)));
}
