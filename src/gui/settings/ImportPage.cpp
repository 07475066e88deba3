#include "settings/ImportPage.h"

#include "app/RosterMessages.h"
#include "app/UserMessage.h"
#include "rollcall/RollCallController.h"
#include "roster/RosterSchema.h"
#include "roster/RosterStore.h"
#include "settings/ClassList.h"
#include "settings/ClassListModel.h"
#include "settings/RosterGrid.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>
#include <utility>

namespace {

// What a drop-down list of the page shows when open, from its height in the page's layout.
constexpr int kVisibleListItems = 8;

}  // namespace

std::function<QString(QWidget* parent)> ImportPage::s_chooseWorkbook = &ImportPage::AskForWorkbook;

ImportPage::ImportPage(RosterStore& store, const RollCallController& rollCall, QWidget* parent)
    : SettingsPage(parent), m_store(store), m_rollCall(rollCall) {
    BuildControls();
    SetUpPreview();
}

ImportPage::~ImportPage() {
    CloseAll();
}

void ImportPage::BuildControls() {
    m_importButton = AddButton(tr("导入"), 209, 125, 44, 14);
    SetDefaultButton(m_importButton);
    SetCancelButton(AddButton(tr("取消"), 209, 145, 44, 14));
    QPushButton* choose = AddButton(tr("选择要导入的EXECL文件..."), 6, 7, 105, 14);
    // The skin's side padding would cut this long text short in its 105 units.
    choose->setStyleSheet(QStringLiteral("padding-left: 2px; padding-right: 2px;"));
    connect(choose, &QPushButton::clicked, this, &ImportPage::OnChooseWorkbook);

    Place(new QLabel(tr("选择SHEET:"), this), 142, 10, 42, 13);
    // A drop-down list is one line high; the rest of its height is the open list.
    m_sheetList = Place(new QComboBox(this), 188, 8, 65, 13);
    m_sheetList->setObjectName(QStringLiteral("sheetList"));
    m_sheetList->setMaxVisibleItems(kVisibleListItems);
    connect(m_sheetList, &QComboBox::currentIndexChanged, this, &ImportPage::OnChooseSheet);

    auto* group = Place(new QGroupBox(tr("预览"), this), 7, 28, 246, 92);
    group->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 7px; padding: 0 2px;"
        " color: rgb(55, 55, 200); }"));

    Place(new QLabel(tr("从字段"), this), 10, 128, 28, 14);
    m_fieldList = Place(new QComboBox(this), 38, 125, 62, 13);
    m_fieldList->setObjectName(QStringLiteral("fieldList"));
    m_fieldList->setMaxVisibleItems(kVisibleListItems);
    connect(m_fieldList, &QComboBox::currentIndexChanged, this, &ImportPage::EnableImport);
    Place(new QLabel(tr("导入姓名"), this), 103, 128, 63, 14);
    EnableImport();
}

void ImportPage::EnableImport() {
    m_importButton->setEnabled(m_book.IsOpen() && m_sheetList->currentIndex() >= 0 &&
                               m_fieldList->currentIndex() >= 0);
}

int ImportPage::NameField(const QStringList& fields) {
    for (int i = 0; i < fields.size(); ++i) {
        const QString heading = fields[i].trimmed();
        if (heading == QStringLiteral("姓名") ||
            heading.compare(QStringLiteral("name"), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Must run after BuildControls: the preview is a sibling of the group box, not its child, and Qt
// stacks later siblings on top. Its rectangle (x 10 to 250, y 39 to 117) lies inside the box's (x
// 7 to 253, y 28 to 120), so the frame stays visible around it.
void ImportPage::SetUpPreview() {
    m_preview = Place(new QTableView(this), 10, 39, 240, 78);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_previewRows = new ClassListModel(m_preview);
    m_preview->setModel(m_previewRows);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->setWordWrap(false);
    RosterGrid::Style(m_preview);
    // Shown with the first columns: an empty preview is all grey.
    m_preview->horizontalHeader()->hide();
}

QString ImportPage::AskForWorkbook(QWidget* parent) {
    // Qt's own dialog: it shows the filter texts as they are written here on every desktop, and
    // like every Qt file dialog it leaves the working directory (where Config.ini and student.mdb
    // live) alone.
    QFileDialog dialog(parent, tr("打开Excel文件..."));
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(WorkbookFilters());
    dialog.setDefaultSuffix(QStringLiteral("xls"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QStringList ImportPage::WorkbookFilters() {
    // The details Qt hides are the last parentheses; the first filter shows its patterns in its
    // name, as the older two do, so that a teacher sees an .xlsx class list at once.
    return {tr("Excel 工作簿 (*.xls *.xlsx)") + QStringLiteral(" (*.xls *.xlsx)"),
            QStringLiteral("Microsoft Excel Files(*.xls) (*.xls)"),
            QStringLiteral("Microsoft Excel Files(*.xlsx) (*.xlsx)")};
}

void ImportPage::OnChooseWorkbook() {
    m_book.CloseBook();
    m_sheetNames.clear();
    {
        // The field list and the preview keep what they show until a sheet is chosen.
        const QSignalBlocker blocker(m_sheetList);
        m_sheetList->clear();
    }
    EnableImport();
    const QString path = s_chooseWorkbook(this);
    if (path.isEmpty())
        return;
    try {
        m_book.OpenBook(path);
        m_sheetNames = m_book.Book()->SheetNames();
    } catch (const ExcelError& error) {
        m_book.CloseBook();
        m_sheetNames.clear();
        ShowErrorBox(tr("不能读取工作簿“%1”：\r\n%2")
                         .arg(QDir::toNativeSeparators(path), error.Description()),
                     QString());
        return;
    }
    {
        const QSignalBlocker blocker(m_sheetList);
        m_sheetList->addItems(m_sheetNames);
        m_sheetList->setCurrentIndex(-1);
    }
    // A class list is most often the workbook's only sheet: it is shown at once.
    if (!m_sheetNames.isEmpty())
        m_sheetList->setCurrentIndex(0);
}

void ImportPage::OnChooseSheet(int index) {
    m_fieldList->clear();
    if (index < 0 || index >= m_sheetNames.size())
        return;
    ClearPreview();
    try {
        if (m_book.SelectSheet(m_sheetNames[index])) {
            m_book.SelectAllCells();
            ReadSheet();
        }
    } catch (const ExcelError& error) {
        m_fieldList->clear();
        ClearPreview();
        ShowErrorBox(tr("不能读取工作表“%1”：\r\n%2").arg(m_sheetNames[index], error.Description()),
                     QString());
    }
}

void ImportPage::ClearPreview() {
    m_previewRows->SetList({});
    m_preview->horizontalHeader()->hide();
}

void ImportPage::ReadSheet() {
    ClassList list = ClassList::Read(m_book);
    m_fieldList->addItems(list.fields);
    m_fieldList->setCurrentIndex(NameField(list.fields));
    if (list.fields.isEmpty())
        return;
    m_previewRows->SetList(std::move(list));
    m_preview->horizontalHeader()->show();
    m_preview->resizeColumnsToContents();
}

void ImportPage::OnOK() {
    if (!m_store.IsOpen()) {
        ShowRosterUnavailable(tr("导入名单"), m_store.File());
        return;
    }
    // Enter reaches here even when the button is disabled.
    if (!m_importButton->isEnabled())
        return;
    const QStringList names = m_previewRows->List().Column(m_fieldList->currentIndex());
    // Asked again after the question: a roll call may have started while it was open.
    if (m_rollCall.RefusesDuringRollCall(tr("导入名单")) || !ConfirmLosingScores() ||
        m_rollCall.RefusesDuringRollCall(tr("导入名单")))
        return;
    if (ImportNames(m_store, names))
        ShowImported(int(names.size()));
}

void ImportPage::ShowImported(int count) {
    ShowMessage(tr("导入完成！共导入 %1 名学生。\r\n\r\n"
                   "原来的名单已备份，可在“编辑名单”中用“恢复备份…”找回。")
                    .arg(count),
                MessageIcon::Information);
}

bool ImportPage::ConfirmLosingScores() {
    const RosterResult<int> scored = CountScoredStudents(m_store);
    if (!scored) {
        RosterMessages::Show(tr("名单没有导入：%1").arg(RosterMessages::Describe(scored.error)),
                             scored.error);
        return false;
    }
    if (*scored == 0)
        return true;
    return AskUser(tr("现在的名单里有 %1 名学生已有成绩。导入新名单后，所有总分、等级次数和今日"
                      "成绩都会清零。\r\n\r\n导入前会先备份现在的花名册，需要时可以在 编辑名单 → "
                      "恢复备份… 中找回。\r\n\r\n仍要导入吗？")
                       .arg(*scored),
                   {tr("导入"), tr("取消")}, 1, MessageIcon::Warning, AppTitle(), 1) == 0;
}

RosterResult<int> ImportPage::CountScoredStudents(RosterStore& store) {
    // A student counts once, by number, whichever table holds a score of theirs.
    const QString sequence = Roster::Field(Roster::kSequenceColumn);
    const QString today = Roster::Field(Roster::kTodayColumn);
    const std::pair<ScoringMode, QStringList> tables[] = {
        {ScoringMode::TenPoint, {sequence, Roster::Field(Roster::kTotalColumn), today}},
        {ScoringMode::Grade,
         {sequence, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
          QStringLiteral("D"), today}},
    };
    QSet<QString> scored;
    for (const auto& [mode, columns] : tables) {
        const RosterResult<std::vector<QStringList>> rows = store.ReadTable(mode, columns);
        if (!rows)
            return rows.error;
        for (const QStringList& row : *rows) {
            const bool hasScore = std::any_of(row.begin() + 1, row.end(), [](const QString& text) {
                const QString value = text.trimmed();
                return !value.isEmpty() && value != QLatin1String("0");
            });
            if (hasScore)
                scored.insert(row.front());
        }
    }
    return int(scored.size());
}

bool ImportPage::ImportNames(RosterStore& store, const QStringList& names) {
    // Everything the database would refuse is refused before either table is touched.
    for (int i = 0; i < names.size(); ++i) {
        // Counts whole characters, not UTF-16 units: a rare character that takes two units in a
        // QString counts as one.
        if (names[i].toUcs4().size() <= Roster::kNameChars)
            continue;
        // The first name, i = 0, is reported as row 2, since row 1 of the worksheet holds the
        // field names. The name is filled in last, so a "%1" inside it is shown as it stands.
        ShowMessage(tr("工作表第%1行的名字超过%2个字：\r\n%3\r\n\r\n"
                       "名单没有导入，两张成绩表保持原样。请改短后再导入。")
                        .arg(i + 2)
                        .arg(Roster::kNameChars)
                        .arg(names[i]));
        return false;
    }
    // A status that tests true is a failure. The text passed last is shown only if the changes
    // were undone; otherwise the message gives the reason they could not be.
    if (const RosterStatus failure = store.ReplaceRoster(names)) {
        ShowWriteFailure(tr("导入失败"), *failure, tr("两张成绩表保持原样。"));
        return false;
    }
    return true;
}

void ImportPage::OnCancel() {
    CloseAll();
    SettingsPage::OnCancel();
}

void ImportPage::CloseAll() {
    m_book.CloseBook();
}
