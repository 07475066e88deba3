#include "rollcall/RollCallPanel.h"

#include "app/DialogUnits.h"
#include "app/Fonts.h"
#include "app/Globals.h"
#include "app/UserMessage.h"
#include "app/WindowDrag.h"
#include "config/ProfileFile.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/DbRecordset.h"
#include "db/RosterSchema.h"
#include "draw/RollCallRandom.h"
#include "platform/ScreenPlacement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <climits>

namespace {

const QString kConfigFile = QStringLiteral("./Config.ini");
const QString kSection = QStringLiteral("Kestova");
const QString kNameColumn = QStringLiteral("姓名");
const QString kVerseColumn = QStringLiteral("诗句");

constexpr int kRolledNames = 30;
constexpr int kRollPeriodMs = 10;
constexpr QSize kDefaultPanelSize(320, 199);
// Below this a long name is cut rather than shrunk further.
constexpr qreal kSmallestNamePoints = 16;

const QColor kNameColour(55, 55, 200);
const QColor kVerseColour(200, 55, 55);

int ReadIntSetting(const char* key) {
    return Profile::Atoi(Profile::ReadString(kConfigFile, kSection, QLatin1String(key)));
}

void WriteIntSetting(const char* key, int value) {
    Profile::WriteString(kConfigFile, kSection, QLatin1String(key), QString::number(value));
}

// The last character of text, a surrogate pair counting as one character.
QString LastCharacter(const QString& text) {
    if (text.isEmpty())
        return {};
    const qsizetype size = text.size();
    if (size >= 2 && text[size - 1].isLowSurrogate() && text[size - 2].isHighSurrogate())
        return text.right(2);
    return text.right(1);
}

QLabel* MakeLabel(QWidget* parent, const QRect& place, const QColor& colour) {
    auto* label = new QLabel(parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Clicks reach the panel, so it can be dragged by any point.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// font, made smaller where needed so that text fits into width on one line.
QFont FittingFont(const QFont& font, const QString& text, int width) {
    const int advance = QFontMetrics(font).horizontalAdvance(text);
    if (advance <= width)
        return font;
    QFont smaller = font;
    smaller.setPointSizeF(
        std::max(kSmallestNamePoints, font.pointSizeF() * 0.97 * width / advance));
    return smaller;
}

}  // namespace

RollCallPanel::RollCallPanel(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_name(QStringLiteral("大小多少")),
      m_verse(QStringLiteral("使君胸怀凌云志，跬步也作登天梯。")),
      m_nameLabel(MakeLabel(this, DialogUnits::ToPixels(7, 18, 195, 57), kNameColour)),
      m_verseLabel(MakeLabel(this, DialogUnits::ToPixels(7, 82, 195, 28), kVerseColour)),
      m_face(QStringLiteral(":/rollcall/PanelFace.png")) {
    setFont(Fonts::DialogFont());
    m_verseLabel->setWordWrap(true);
    m_closeTimer.setSingleShot(true);
    connect(&m_closeTimer, &QTimer::timeout, this, &RollCallPanel::OnCloseTimer);
    connect(&m_rollTimer, &QTimer::timeout, this, &RollCallPanel::OnRollTimer);
    new WindowDrag(this, WindowDrag::Start::OnPress);
    UpdateLabels();
}

bool RollCallPanel::DoModal() {
    if (!OnInitDialog())
        return false;
    exec();
    return !m_failed;
}

bool RollCallPanel::OnInitDialog() {
    m_names.clear();
    m_font = Fonts::PointFont(QStringLiteral("黑体"), 48);
    g_bRollCallOnScreen = true;
    g_nRollStep = 0;
    ReadGeometry();
    setGeometry(ScreenPlacement::PlaceOnScreens(QPoint(g_nX, g_nY), PanelSize()));
    UpdateLabels();
    try {
        DrawStudents();
    } catch (const DbError& error) {
        SharedRecordset().Close();
        ShowErrorBox(error.Description());
        g_bRollCallOnScreen = false;
        return false;
    }
    if (m_names.isEmpty()) {
        ShowMessage(
            QStringLiteral("名单里还没有学生，无法点名。\r\n"
                           "请在右键菜单中选择“设置”，在“导入名单”页导入班级名单。"));
        g_bRollCallOnScreen = false;
        return false;
    }
    m_closeTimer.start(CloseDelayMs());
    m_rollTimer.start(kRollPeriodMs);
    return true;
}

void RollCallPanel::DrawStudents() {
    const QString table = ScoringTable();
    DbRecordset& recordset = SharedRecordset();
    recordset.Open(Roster::SelectAll(table), SharedConnection(), adOpenStatic, adLockOptimistic,
                   adCmdText);
    const int count = recordset.GetRecordCount();
    recordset.Close();
    if (count <= 0)
        return;

    const int chosen = RollCallRandom::Draw(count);
    g_nChosen = chosen;
    if (chosen > kRolledNames) {
        // Students chosen - 29 up to chosen.
        recordset.Open(Roster::SelectAbove(table, chosen - kRolledNames), SharedConnection(),
                       adOpenStatic, adLockOptimistic, adCmdText);
        for (int i = 0; i < kRolledNames && !recordset.IsEOF(); ++i) {
            m_names << recordset.GetString(kNameColumn);
            recordset.MoveNext();
        }
    } else {
        // Students chosen + 29 down to chosen. A roster shorter than that continues from its
        // last student, so every roll keeps its thirty steps and still ends on the drawn one.
        recordset.Open(Roster::SelectBelow(table, chosen + kRolledNames), SharedConnection(),
                       adOpenStatic, adLockOptimistic, adCmdText);
        QStringList rows;  // in stored order, which is sequence number order
        for (; !recordset.IsEOF(); recordset.MoveNext())
            rows << recordset.GetString(kNameColumn);
        const qsizetype size = rows.size();
        if (size >= chosen) {
            for (int step = 0; step < kRolledNames; ++step)
                m_names << rows[(chosen + kRolledNames - 2 - step) % size];
        }
    }
    recordset.Close();
}

void RollCallPanel::ShowVerse() {
    if (m_names.isEmpty())
        return;
    const QString name = m_names.last();
    const QString last = LastCharacter(name);
    QString rest = name;
    if (!last.isEmpty())
        rest.remove(last);
    const QString prev = LastCharacter(rest);
    const QStringList characters = {last, prev};

    DbRecordset& recordset = SharedRecordset();
    recordset.Open(Roster::VerseWithBoth(), SharedConnection(), adOpenStatic, adLockOptimistic,
                   adCmdText, characters);
    if (recordset.GetRecordCount() > 0) {
        m_verse = recordset.GetString(kVerseColumn);
    } else {
        recordset.Close();
        recordset.Open(Roster::VerseWithEither(), SharedConnection(), adOpenStatic,
                       adLockOptimistic, adCmdText, characters);
        if (recordset.GetRecordCount() > 0)
            m_verse = recordset.GetString(kVerseColumn);
    }
    recordset.Close();
    UpdateLabels();
}

void RollCallPanel::ReadGeometry() {
    g_nX = ReadIntSetting("nX");
    g_nY = ReadIntSetting("nY");
    g_nW = ReadIntSetting("nW");
    g_nH = ReadIntSetting("nH");
}

void RollCallPanel::SaveGeometry() const {
    // The panel has no frame, so its window is its client area. The frame geometry would add
    // whatever a window manager wraps around it (weston's shadow margins, 32 pixels a side),
    // and the panel would grow by that at every roll call.
    const QRect window = geometry();
    WriteIntSetting("nX", window.left());
    WriteIntSetting("nY", window.top());
    WriteIntSetting("nW", window.width());
    WriteIntSetting("nH", window.height());
}

bool RollCallPanel::BoardFollows() {
    return g_nScoring == 1 || g_nScoring == 2;
}

QSize RollCallPanel::PanelSize() {
    if (g_nW <= 0 || g_nH <= 0)
        return kDefaultPanelSize;
    return QSize(g_nW, g_nH);
}

int RollCallPanel::CloseDelayMs() {
    return std::clamp(g_nTimeLive, 1, INT_MAX / 1000) * 1000;
}

void RollCallPanel::done(int result) {
    m_closeTimer.stop();
    m_rollTimer.stop();
    SaveGeometry();
    if (m_failed || !BoardFollows())
        g_bRollCallOnScreen = false;
    QDialog::done(result);
}

void RollCallPanel::OnRollTimer() {
    if (g_nRollStep >= m_names.size()) {
        m_rollTimer.stop();
        try {
            ShowVerse();
        } catch (const DbError& error) {
            Abandon(error.Description());
        }
        return;
    }
    m_name = m_names[g_nRollStep];
    ++g_nRollStep;
    ShowName();
}

void RollCallPanel::OnCloseTimer() {
    done(QDialog::Rejected);
}

void RollCallPanel::Abandon(const QString& description) {
    m_closeTimer.stop();
    SharedRecordset().Close();
    ShowErrorBox(description);
    m_failed = true;
    done(QDialog::Rejected);
}

void RollCallPanel::UpdateLabels() {
    ShowName();
    m_verseLabel->setText(m_verse);
}

void RollCallPanel::ShowName() {
    m_nameLabel->setFont(FittingFont(m_font, m_name, m_nameLabel->width()));
    m_nameLabel->setText(m_name);
}

void RollCallPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_face, m_face.rect());
}

void RollCallPanel::keyPressEvent(QKeyEvent* event) {
    // Enter ends the panel as Escape does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
