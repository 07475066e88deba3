/*
 * Splits the students present into groups, keeps the result in the class's roster and shows it on
 * a large board. The constructor builds the controls first, then shows the kept grouping or, if
 * there is none, makes one from the controls' defaults. MakeGrouping() goes from candidates
 * through sizing and splitting to storing, and only then replaces m_groups. The board, the stamp,
 * the copied text and the export all read m_groups, so they agree with one another.
 */
#include "rollcall/GroupWindow.h"

#include "app/Fonts.h"
#include "app/RosterMessages.h"
#include "app/UserMessage.h"
#include "draw/GroupCandidates.h"
#include "draw/RollCallRandom.h"
#include "export/GroupExport.h"
#include "rollcall/RollCallController.h"
#include "roster/GroupStore.h"
#include "roster/RosterStore.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The roll-call panel's colours: names blue, the group's title red.
constexpr char kNameColour[] = "#3737c8";
constexpr char kTitleColour[] = "#c83737";
constexpr int kDefaultGroups = 4;
constexpr int kDefaultSize = 4;
// A group of more than this many members is not a group work can use; the spin box stops here.
constexpr int kLargestGroup = 60;

// The groups as an HTML table of up to five columns, in type that shrinks as the board fills.
QString BoardHtml(const std::vector<StudentGroup>& groups) {
    // Up to 12 groups take at most four columns, more take five: 3 groups give 3 columns, 6 give 4
    // and 13 give 5.
    const int columns = std::min<int>(int(groups.size()), groups.size() > 12 ? 5 : 4);
    // Rounds up, so 13 groups in 5 columns need (13 + 4) / 5 = 3 rows. With no groups columns is
    // 0, and the max keeps the division valid; no row is then drawn.
    const int rows = (int(groups.size()) + columns - 1) / std::max(columns, 1);
    size_t largest = 0;
    for (const StudentGroup& group : groups)
        largest = std::max(largest, group.size());
    // Each row is reckoned as tall as the largest group plus its title. Eight groups of five make
    // 2 rows of 6 lines, so 12 lines and 260 / 12 = 21 points; 28 lines would give 9, which the
    // clamp raises to 11.
    const int lines = rows * (int(largest) + 1);
    const int points = std::clamp(260 / std::max(lines, 1), 11, 26);
    QString html =
        QStringLiteral("<table width='100%' cellspacing='8' style='font-size:%1pt'>").arg(points);
    for (int row = 0; row < rows; ++row) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < columns; ++column) {
            // Groups fill the table row by row. Cells past the last group are still written, but
            // empty: with 13 groups in 3 rows of 5, these are indexes 13 and 14.
            const size_t index = size_t(row * columns + column);
            html += QStringLiteral("<td valign='top' align='center'>");
            if (index < groups.size()) {
                // Names are escaped because the board renders rich text. Passing both values to
                // one arg() fills them in a single pass, so a percent sign with a digit in a name
                // is not taken for a placeholder.
                html += QStringLiteral("<b style='color:%1'>%2</b>")
                            .arg(QLatin1String(kTitleColour),
                                 StudentGroups::GroupName(int(index) + 1).toHtmlEscaped());
                for (const GroupCandidate& member : groups[index])
                    html += QStringLiteral("<br><span style='color:%1'>%2</span>")
                                .arg(QLatin1String(kNameColour), member.name.toHtmlEscaped());
            }
            html += QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// The chance source of a grouping: a fresh generator each time, as a shuffle takes many numbers
// and the roll call's source gives one a second.
RoundPicker::RandomIndex ShuffleSource() {
    return [](int count) { return RollCallRandom::Uniform(count); };
}

}  // namespace

GroupWindow::GroupWindow(RollCallController& rollCall, ScoringMode mode, QDate today,
                         QString programFolder, QWidget* parent)
    : QDialog(parent),
      m_rollCall(rollCall),
      m_store(rollCall.Store()),
      m_mode(mode),
      m_today(today),
      m_programFolder(std::move(programFolder)) {
    setWindowTitle(tr("随机分组"));
    setFont(Fonts::DialogFont());
    BuildControls();
    resize(760, 520);

    // Both early returns leave m_ready false, and the store's connection is used only after this
    // check.
    if (!m_store.IsOpen()) {
        ShowRosterUnavailable(tr("分组"), m_store.File());
        return;
    }
    const RosterResult<KeptGrouping> kept = GroupStore(m_store.Connection()).Kept();
    if (!kept) {
        RosterMessages::Show(kept.error);
        return;
    }
    // Set before the first grouping is made: if nobody is present or storing fails, the window
    // still counts as ready, with an empty board, and the teacher can try again.
    m_ready = true;
    m_groups = kept->groups;
    if (m_groups.empty()) {
        MakeGrouping();
        return;
    }
    // The controls say how the kept grouping splits the class, ready for a 重新分组 alike.
    m_groupCount->setValue(int(m_groups.size()));
    ShowGroups(kept->time);
}

void GroupWindow::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* controls = new QHBoxLayout;
    // The two radio buttons share a parent, so Qt keeps them exclusive. That is why only this one
    // is a member: when it is unchecked, the group size applies.
    m_byCount = new QRadioButton(tr("分成"), this);
    m_byCount->setChecked(true);
    m_groupCount = new QSpinBox(this);
    m_groupCount->setObjectName(QStringLiteral("groupCount"));
    m_groupCount->setRange(StudentGroups::kMinGroups, StudentGroups::kMaxGroups);
    m_groupCount->setValue(kDefaultGroups);
    auto* bySize = new QRadioButton(tr("每组"), this);
    m_groupSize = new QSpinBox(this);
    m_groupSize->setObjectName(QStringLiteral("groupSize"));
    m_groupSize->setRange(1, kLargestGroup);
    m_groupSize->setValue(kDefaultSize);
    m_method = new QComboBox(this);
    m_method->setObjectName(QStringLiteral("method"));
    m_method->addItem(tr("随机"));
    m_method->addItem(tr("按成绩均衡"));
    controls->addWidget(m_byCount);
    controls->addWidget(m_groupCount);
    controls->addWidget(new QLabel(tr("组"), this));
    controls->addSpacing(12);
    controls->addWidget(bySize);
    controls->addWidget(m_groupSize);
    controls->addWidget(new QLabel(tr("人"), this));
    controls->addSpacing(12);
    controls->addWidget(m_method);
    controls->addStretch();
    // Changing a number chooses its way of splitting, so the keyboard needs only the numbers:
    // the choices stay out of the Tab chain, which runs number, size, method, buttons.
    for (QRadioButton* choice : {m_byCount, bySize})
        choice->setFocusPolicy(Qt::ClickFocus);
    // These connections come after the initial setValue() calls; made earlier, setting the default
    // size could have switched the choice to 每组.
    connect(m_groupCount, &QSpinBox::valueChanged, m_byCount,
            [this] { m_byCount->setChecked(true); });
    connect(m_groupSize, &QSpinBox::valueChanged, bySize, [bySize] { bySize->setChecked(true); });
    layout->addLayout(controls);

    m_board = new QLabel(this);
    m_board->setObjectName(QStringLiteral("groupBoard"));
    m_board->setTextFormat(Qt::RichText);
    m_board->setAlignment(Qt::AlignCenter);
    m_board->setFont(Fonts::PointFont(QStringLiteral("黑体"), 20));
    // The selector matches the object name set above and limits the picture and padding to the
    // board.
    m_board->setStyleSheet(
        QStringLiteral("QLabel#groupBoard { border-image: url(:/rollcall/PanelFace.png); "
                       "padding: 24px; }"));
    m_board->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_board, 1);
    m_stamp = new QLabel(this);
    layout->addWidget(m_stamp);

    auto* buttons = new QHBoxLayout;
    // Each button has the key a teacher would try first: F5 groups anew, Ctrl+C copies, Ctrl+S
    // exports, Ctrl+D draws a group. Esc closes the window, as any dialog.
    const auto addButton = [this, buttons](const QString& text, const QKeySequence& key) {
        auto* button = new QPushButton(text, this);
        // 关闭 passes an empty key and so gets neither shortcut nor tooltip.
        if (!key.isEmpty()) {
            button->setShortcut(key);
            button->setToolTip(key.toString(QKeySequence::NativeText));
        }
        buttons->addWidget(button);
        return button;
    };
    QPushButton* regroup = addButton(tr("重新分组"), QKeySequence(Qt::Key_F5));
    regroup->setDefault(true);
    // Ctrl+C at once copies the groups, not a number of a spin box.
    regroup->setFocus();
    connect(regroup, &QPushButton::clicked, this, &GroupWindow::Regroup);
    connect(addButton(tr("抽一组"), QKeySequence(Qt::CTRL | Qt::Key_D)), &QPushButton::clicked,
            this, &GroupWindow::DrawGroupRequested);
    connect(addButton(tr("复制"), QKeySequence::Copy), &QPushButton::clicked, this,
            &GroupWindow::CopyToClipboard);
    connect(addButton(tr("导出"), QKeySequence::Save), &QPushButton::clicked, this,
            &GroupWindow::ExportGroups);
    buttons->addStretch();
    connect(addButton(tr("关闭"), {}), &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);
}

bool GroupWindow::Regroup() {
    // The refusal is tested first, so during a roll call neither the store nor m_groups is
    // touched.
    return !m_rollCall.RefusesDuringRollCall(tr("重新分组")) && MakeGrouping();
}

// Every failure returns before m_groups is assigned, so the grouping on the board stays as it was
// and can still be copied or exported.
bool GroupWindow::MakeGrouping() {
    const RosterResult<std::vector<GroupCandidate>> present =
        GroupCandidates::Present(m_store, m_mode, m_today);
    if (!present) {
        RosterMessages::Show(present.error);
        return false;
    }
    if (present->empty()) {
        ShowMessage(tr("今天没有可以分组的学生"));
        return false;
    }
    // One number travels with its meaning: 4 is either four groups or four students in each, and
    // GroupCount() below turns it into a number of groups for this class.
    const StudentGroups::Sizing sizing{
        m_byCount->isChecked() ? StudentGroups::Sizing::By::GroupCount
                               : StudentGroups::Sizing::By::GroupSize,
        m_byCount->isChecked() ? m_groupCount->value() : m_groupSize->value()};
    // Index 1 is the second item added in BuildControls(); reordering the items there would change
    // the method chosen here.
    const auto method = m_method->currentIndex() == 1 ? StudentGroups::Method::Balanced
                                                      : StudentGroups::Method::Random;
    std::vector<StudentGroup> groups = StudentGroups::Split(
        *present, StudentGroups::GroupCount(int(present->size()), sizing), method, ShuffleSource());
    // Read once, so that the time stored and the time on the stamp are the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    // Storing comes before showing: the class never sees a grouping that the roster failed to
    // keep.
    if (const RosterStatus failure = GroupStore(m_store.Connection()).Keep(groups, now)) {
        RosterMessages::Show(*failure);
        return false;
    }
    m_groups = std::move(groups);
    ShowGroups(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    return true;
}

// Draws whatever m_groups holds, so the caller must assign it first. The time is put on the stamp
// as given, whether it comes from the store or from a new grouping.
void GroupWindow::ShowGroups(const QString& time) {
    m_board->setText(BoardHtml(m_groups));
    // Groups may differ in size, so the students are summed: 8, 8, 8 and 7 make 31.
    int students = 0;
    for (const StudentGroup& group : m_groups)
        students += int(group.size());
    m_stamp->setText(tr("分组时间：%1　%2 人，%3 组").arg(time).arg(students).arg(m_groups.size()));
}

QString GroupWindow::GroupsText() const {
    QStringList lines;
    for (size_t group = 0; group < m_groups.size(); ++group) {
        QStringList names;
        for (const GroupCandidate& member : m_groups[group])
            names << member.name;
        // Groups are numbered from 1 on screen, so index 0 asks for the name of group 1. Both
        // values go into one arg() call, which leaves percent signs in names alone.
        lines << tr("%1：%2").arg(StudentGroups::GroupName(int(group) + 1), names.join(tr("、")));
    }
    return lines.join(QLatin1Char('\n'));
}

void GroupWindow::CopyToClipboard() {
    QGuiApplication::clipboard()->setText(GroupsText());
}

void GroupWindow::ExportGroups() {
    // The time passed is that of the export, not the grouping time on the stamp.
    GroupExport::Export(m_groups, QDateTime::currentDateTime(), m_programFolder);
}
