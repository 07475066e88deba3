/*
 * Copies the roster table of one scoring mode into a grid, lets the teacher change it there, and
 * writes the grid back on Save. The column list built in the constructor drives everything: grid
 * column c is described by entry c, and column 0 holds only a row number that is neither read from
 * the store nor written to it. Adding and deleting touch the grid alone, so the table stays as it
 * was until OnOK has passed its checks. Whenever the grid may not match the table, the editing
 * buttons and the grid are locked together.
 */
#include "settings/RosterEditorPage.h"

#include "app/RosterMessages.h"
#include "app/UserMessage.h"
#include "config/ConfigFile.h"
#include "rollcall/RollCallController.h"
#include "roster/RosterSchema.h"
#include "roster/RosterStore.h"
#include "settings/BackupRestoreDialog.h"
#include "settings/RosterGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <optional>

namespace {

// Pads to three places, so 7 becomes "  7" and 42 becomes " 42"; 1000 is not cut and simply comes
// out wider.
QString RowLabel(int gridRow) {
    return QString::asprintf("%3d", gridRow);
}

}  // namespace

// The scoring mode is read once here, so the columns and the table stay matched for the life of
// the page. The buttons and the column list must exist before SetUpGrid and Load, since those use
// the list for titles and cells and a failed Load disables the buttons.
RosterEditorPage::RosterEditorPage(const ConfigFile& config, RosterStore& store,
                                   const RollCallController& rollCall, QWidget* parent)
    : SettingsPage(parent),
      m_config(config),
      m_store(store),
      m_rollCall(rollCall),
      m_mode(config.Current().scoring) {
    m_saveButton = AddButton(tr("保存"), 201, 61, 47, 14);
    SetDefaultButton(m_saveButton);
    SetCancelButton(AddButton(tr("取消"), 201, 82, 47, 14));
    m_addButton = AddButton(tr("添加"), 201, 19, 47, 14);
    connect(m_addButton, &QPushButton::clicked, this, &RosterEditorPage::OnAdd);
    m_deleteButton = AddButton(tr("删除"), 201, 40, 47, 14);
    connect(m_deleteButton, &QPushButton::clicked, this, &RosterEditorPage::OnDelete);
    m_restoreButton = AddButton(tr("恢复备份…"), 195, 143, 53, 14);
    connect(m_restoreButton, &QPushButton::clicked, this, &RosterEditorPage::OnRestoreBackup);

    // Integer columns carry a length of 0 that is never applied, because FindOverlongCell skips
    // them; FindBadNumber gets to check them instead.
    if (m_mode == ScoringMode::TenPoint) {
        m_columns = {{Roster::Field(Roster::kSequenceColumn), true, 0},
                     {Roster::Field(Roster::kNameColumn), false, Roster::kNameChars},
                     {Roster::Field(Roster::kTotalColumn), true, 0},
                     {Roster::Field(Roster::kTodayColumn), true, 0}};
    } else {
        // Here the last column is text of at most one character, so "A" passes and "AB" is refused
        // on saving.
        m_columns = {{Roster::Field(Roster::kSequenceColumn), true, 0},
                     {Roster::Field(Roster::kNameColumn), false, Roster::kNameChars},
                     {QStringLiteral("A"), true, 0},
                     {QStringLiteral("B"), true, 0},
                     {QStringLiteral("C"), true, 0},
                     {QStringLiteral("D"), true, 0},
                     {Roster::Field(Roster::kTodayColumn), false, 1}};
    }
    SetUpGrid();
    if (m_store.IsOpen()) {
        Load();
    } else {
        // The teacher was told at start-up; the page only says why it cannot be used.
        // A backup can still be put back, which is often the way out.
        SetEditable(false);
        // Created only when the store is closed at construction, so elsewhere the pointer may be
        // null.
        m_notice =
            Place(new QLabel(tr("花名册数据库 student.mdb 没有打开，现在不能编辑名单。"), this), 16,
                  60, 165, 30);
        m_notice->setWordWrap(true);
        m_notice->setAlignment(Qt::AlignCenter);
    }
    m_grid->resizeColumnsToContents();
}

// The restore button is left out, so it stays usable while the rest is locked. The state of the
// save button also decides whether OnOK does anything.
void RosterEditorPage::SetEditable(bool editable) {
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_grid, m_addButton, m_deleteButton, m_saveButton})
        widget->setEnabled(editable);
}

void RosterEditorPage::SetUpGrid() {
    m_grid = Place(new QTableWidget(0, 0, this), 6, 7, 185, 150);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The number column is an ordinary first column, so grid column c is table column c.
    RosterGrid::Style(m_grid);
    // Fitting a column to one-digit scores would leave no room to type a two-digit one.
    m_grid->horizontalHeader()->setMinimumSectionSize(
        m_grid->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    QStringList titles;
    for (const Column& column : m_columns)
        titles << Roster::FieldTitle(column.name);
    RosterGrid::SetColumnTitles(m_grid, titles);
}

// Fills every column of the new row with an item. Load and Relabel use the items without a null
// check and rely on this.
void RosterEditorPage::AppendRow() {
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    auto* label = new QTableWidgetItem(RowLabel(row + 1));
    // Without the editable flag the number cannot be typed over, yet it can still be selected to
    // mark its row for deletion.
    label->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    label->setForeground(RosterGrid::FixedText());
    label->setBackground(m_grid->palette().button());
    label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->setItem(row, 0, label);
    for (int column = 1; column < m_columns.size(); ++column)
        m_grid->setItem(row, column, RosterGrid::NewCell(QString()));
}

// Appends to whatever the grid holds, so callers must start from an empty one. If reading fails
// the grid stays empty and is locked; otherwise saving it would replace the roster with nothing.
void RosterEditorPage::Load() {
    QStringList names;
    for (int column = 1; column < m_columns.size(); ++column)
        names << m_columns[column].name;
    const RosterResult<std::vector<QStringList>> rows = m_store.ReadTable(m_mode, names);
    if (!rows) {
        SetEditable(false);
        RosterMessages::Show(rows.error);
        return;
    }
    // Each row holds its texts in the order of the names asked for, without the number column, so
    // grid column 1 takes text 0.
    for (const QStringList& texts : *rows) {
        AppendRow();
        const int row = m_grid->rowCount() - 1;
        for (int column = 1; column < m_columns.size(); ++column)
            m_grid->item(row, column)->setText(texts[column - 1]);
    }
}

void RosterEditorPage::OnRestoreBackup() {
    BackupRestoreDialog dialog(m_store, m_rollCall, m_config.DatabasePassword(), m_mode, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The grid showed the roster that is now a backup.
    m_grid->setRowCount(0);
    // With no open store there is nothing to reload, so the emptied grid must not be left open to
    // saving.
    if (!m_store.IsOpen()) {
        SetEditable(false);
        return;
    }
    // Unlocking comes before Load, which locks the page again if it fails; the other way round, a
    // failed read would end with an editable empty grid.
    SetEditable(true);
    if (m_notice)
        m_notice->hide();
    Load();
    m_grid->resizeColumnsToContents();
}

void RosterEditorPage::OnAdd() {
    AppendRow();
}

// Removes the span from the topmost to the lowest selected row: with rows 1 and 4 selected, rows
// 4, 3, 2 and 1 go, and numbering is redone from row 1. Working upwards keeps the indexes of the
// rows still to be removed valid.
void RosterEditorPage::OnDelete() {
    const QList<QTableWidgetSelectionRange> ranges = m_grid->selectedRanges();
    if (ranges.isEmpty())
        return;
    int top = INT_MAX;
    int bottom = -1;
    for (const QTableWidgetSelectionRange& range : ranges) {
        top = std::min(top, range.topRow());
        bottom = std::max(bottom, range.bottomRow());
    }
    // Rows between selected ones go too: the selection counts as one range of rows.
    for (int row = bottom; row >= top; --row)
        m_grid->removeRow(row);
    Relabel(top);
}

// Rows above fromRow keep their numbers, as a deletion below does not move them.
void RosterEditorPage::Relabel(int fromRow) {
    for (int row = fromRow; row < m_grid->rowCount(); ++row)
        m_grid->item(row, 0)->setText(RowLabel(row + 1));
}

QString RosterEditorPage::CellText(int row, int column) const {
    const QTableWidgetItem* item = m_grid->item(row, column);
    return item ? item->text() : QString();
}

// Length is counted in code points, so a rare character stored as two UTF-16 units still counts as
// one.
QString RosterEditorPage::FindOverlongCell() const {
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        for (int column = 1; column < m_columns.size(); ++column) {
            const Column& info = m_columns[column];
            if (info.isInt || CellText(row, column).toUcs4().size() <= info.maxChars)
                continue;
            // The cell text is inserted last, so a "%3" typed into it is not mistaken for a
            // placeholder. The row number is one-based to match the label in the grid.
            return tr("第%1行的“%2”超过%3个字：\r\n%4\r\n\r\n名单未保存，请改短后再保存。")
                .arg(row + 1)
                .arg(Roster::FieldTitle(info.name))
                .arg(info.maxChars)
                .arg(CellText(row, column));
        }
    }
    return {};
}

void RosterEditorPage::OnOK() {
    // Enter reaches here even when the button is disabled.
    if (!m_saveButton->isEnabled())
        return;
    // Columns and row texts both start at grid column 1, so position i in one describes position i
    // in the other.
    std::vector<EditorColumn> columns;
    for (int column = 1; column < m_columns.size(); ++column)
        columns.push_back({m_columns[column].name, m_columns[column].isInt});
    std::vector<QStringList> rows;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        QStringList texts;
        for (int column = 1; column < m_columns.size(); ++column)
            texts << CellText(row, column);
        rows.push_back(std::move(texts));
    }
    // Everything the database would refuse is refused before the table is touched.
    if (const QString overlong = FindOverlongCell(); !overlong.isEmpty()) {
        ShowMessage(overlong);
        return;
    }
    if (const RosterStatus bad = RosterStore::FindBadNumber(columns, rows)) {
        ShowMessage(RosterMessages::Describe(*bad));
        return;
    }
    // Asked only once the input has passed, and before the write; a refusal leaves both grid and
    // table as they are.
    if (m_rollCall.RefusesDuringRollCall(tr("保存名单")))
        return;
    // A status that tests true carries an error, so this branch is the failure.
    if (const RosterStatus failure = m_store.WriteTable(m_mode, columns, rows)) {
        ShowWriteFailure(tr("保存失败"), *failure, tr("名单保持原样。"));
        return;
    }
    ShowMessage(tr("保存成功！"));
}
