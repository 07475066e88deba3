#include "rollcall/RollCallPanel.h"

#include "app/DialogUnits.h"
#include "app/Fonts.h"
#include "app/LiveDialog.h"
#include "app/ResourcePng.h"
#include "app/RosterMessages.h"
#include "app/UserMessage.h"
#include "app/WindowDrag.h"
#include "config/ConfigFile.h"
#include "draw/RollCallDraw.h"
#include "draw/RollCallRandom.h"
#include "platform/ScreenPlacement.h"
#include "rollcall/RollCallController.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

constexpr int kRollPeriodMs = 10;
// Below this a long name is cut rather than shrunk further.
constexpr qreal kSmallestNamePoints = 16;

const QColor kNameColour(55, 55, 200);
const QColor kVerseColour(200, 55, 55);
const QColor kRoundColour(90, 90, 90);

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

// font, made smaller where needed so that text, wrapped at its spaces, fits into place.
QFont FittingBlockFont(const QFont& font, const QString& text, const QSize& place) {
    QFont smaller = font;
    for (qreal points = font.pointSizeF(); points > 6; points *= 0.9) {
        smaller.setPointSizeF(points);
        const QRect needed = QFontMetrics(smaller).boundingRect(
            QRect(0, 0, place.width(), INT_MAX / 2), Qt::TextWordWrap | Qt::AlignHCenter, text);
        if (needed.width() <= place.width() && needed.height() <= place.height())
            break;
    }
    return smaller;
}

}  // namespace

RollCallPanel::RollCallPanel(RollCallController& rollCall, RollCallController::Draws draws,
                             QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      m_rollCall(rollCall),
      m_draws(draws),
      m_name(tr("大小多少")),
      m_verse(tr("使君胸怀凌云志，跬步也作登天梯。")),
      m_nameLabel(MakeLabel(this, DialogUnits::ToPixels(7, 18, 195, 57), kNameColour)),
      m_verseLabel(MakeLabel(this, DialogUnits::ToPixels(7, 82, 195, 28), kVerseColour)),
      m_roundLabel(MakeLabel(this, DialogUnits::ToPixels(7, 112, 195, 10), kRoundColour)),
      m_face(QPixmap::fromImage(ReadResourcePng(QStringLiteral(":/rollcall/PanelFace.png")))) {
    setWindowTitle(tr("点名"));
    // The class watches the panel while the teacher goes on typing in the slides or the call:
    // it is shown, and dragged, without ever taking the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(Fonts::DialogFont());
    m_verseLabel->setWordWrap(true);
    // Small, so that it tells the class the round is fair without competing with the name.
    QFont small = Fonts::DialogFont();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    m_roundLabel->setFont(small);
    m_roundLabel->hide();
    m_closeTimer.setSingleShot(true);
    connect(&m_closeTimer, &QTimer::timeout, this, &RollCallPanel::OnCloseTimer);
    connect(&m_rollTimer, &QTimer::timeout, this, &RollCallPanel::OnRollTimer);
    new WindowDrag(this, WindowDrag::Start::OnPress);
    UpdateLabels();
}

bool RollCallPanel::DoModal() {
    if (!OnInitDialog())
        return false;
    LiveDialog::KeepOthersLive(*this);
    exec();
    // Closed before its first paint: the draw is recorded all the same.
    if (const RosterStatus failure = RecordDraw())
        m_recordFailure = failure;
    if (m_recordFailure) {
        RosterMessages::Show(*m_recordFailure);
        m_rollCall.SetOnScreen(false);
        return false;
    }
    return true;
}

bool RollCallPanel::OnInitDialog() {
    m_names.clear();
    m_font = Fonts::PointFont(QStringLiteral("黑体"), 48);
    m_rollCall.SetOnScreen(true);
    m_rollCall.SetRollStep(0);
    const Settings& settings = m_rollCall.Config().ReloadPanel();
    // A panel saved on a monitor that is gone, or with absurd numbers, still opens in sight.
    const QRect placed =
        ScreenPlacement::PlaceOnScreens(settings.panelPosition, settings.PanelSize());
    m_openedAt = placed.topLeft();
    setGeometry(placed);
    UpdateLabels();
    const bool groupDraw = m_draws == RollCallController::Draws::Group;
    RosterResult<DrawOutcome::Kind> drawn = groupDraw ? DrawGroup() : DrawStudents();
    // An empty roster is a question to the teacher, whose answer may fill it with the sample class.
    if (!groupDraw && drawn && *drawn == DrawOutcome::Kind::EmptyRoster &&
        m_rollCall.OfferFirstClass())
        drawn = DrawStudents();
    if (!drawn || *drawn != DrawOutcome::Kind::Drawn) {
        if (!drawn)
            RosterMessages::Show(drawn.error);
        else if (*drawn == DrawOutcome::Kind::NobodyPresent)
            ShowMessage(tr("今天没有可以点名的学生"));
        else if (groupDraw)
            ShowMessage(tr("还没有分组。请先用“随机分组…”分组，再抽一组。"));
        m_rollCall.SetOnScreen(false);
        return false;
    }
    m_closeTimer.start(settings.SwitchDelayMs());
    m_rollTimer.start(kRollPeriodMs);
    return true;
}

RosterResult<DrawOutcome::Kind> RollCallPanel::DrawStudents() {
    const Settings& settings = m_rollCall.Config().Current();
    const QDateTime now = QDateTime::currentDateTime();
    const int count = settings.DrawCount();
    const RosterResult<DrawOutcome> outcome =
        RollCallDraw(m_rollCall.Store(), RollCallDraw::SourceFor(settings.drawMode, count))
            .Choose(settings.scoring, settings.drawMode, now, count);
    if (!outcome)
        return outcome.error;
    m_names = outcome->rollingNames;
    m_rollCall.SetDrawnStudents(outcome->students);
    QStringList drawnNames;
    for (const DrawnStudent& student : outcome->students)
        drawnNames << student.name;
    m_drawnText = drawnNames.size() > 1 ? drawnNames.join(QLatin1Char(' ')) : QString();
    if (outcome->leftInRound) {
        m_roundLabel->setText(tr("本轮剩余 %1 人").arg(*outcome->leftInRound));
    } else if (!outcome->recentCalls.empty()) {
        QStringList calls;
        for (const int called : outcome->recentCalls)
            calls << QString::number(called);
        m_roundLabel->setText(tr("近30天被点 %1 次").arg(calls.join(tr("、"))));
    }
    m_roundLabel->setVisible(outcome->leftInRound || !outcome->recentCalls.empty());
    m_pendingDraw.reset();
    if (outcome->kind == DrawOutcome::Kind::Drawn)
        m_pendingDraw = Pending<DrawOutcome>{*outcome, settings.scoring, settings.drawMode, now};
    return outcome->kind;
}

RosterResult<DrawOutcome::Kind> RollCallPanel::DrawGroup() {
    const Settings& settings = m_rollCall.Config().Current();
    const QDateTime now = QDateTime::currentDateTime();
    const RosterResult<GroupDrawOutcome> outcome =
        GroupDraw(m_rollCall.Store(), RollCallRandom::Uniform)
            .Choose(settings.scoring, settings.drawMode, now.date());
    if (!outcome)
        return outcome.error;
    switch (outcome->kind) {
        case GroupDrawOutcome::Kind::NoGrouping:
            return DrawOutcome::Kind::EmptyRoster;
        case GroupDrawOutcome::Kind::NobodyPresent:
            return DrawOutcome::Kind::NobodyPresent;
        case GroupDrawOutcome::Kind::Drawn:
            break;
    }
    m_names = outcome->rollingNames;
    QStringList members;
    for (const GroupCandidate& member : outcome->members)
        members << member.name;
    m_drawnText = members.join(tr("、"));
    if (outcome->leftInRound)
        m_roundLabel->setText(tr("本轮剩余 %1 组").arg(*outcome->leftInRound));
    m_roundLabel->setVisible(outcome->leftInRound.has_value());
    m_pendingGroup = Pending<GroupDrawOutcome>{*outcome, settings.scoring, settings.drawMode, now};
    return DrawOutcome::Kind::Drawn;
}

RosterStatus RollCallPanel::RecordDraw() {
    if (m_pendingGroup) {
        Pending<GroupDrawOutcome> draw = *std::exchange(m_pendingGroup, std::nullopt);
        if (!m_rollCall.Store().IsOpen())
            return std::nullopt;
        return GroupDraw(m_rollCall.Store(), RollCallRandom::Uniform)
            .Record(draw.outcome, draw.mode, draw.scoring, draw.at);
    }
    if (!m_pendingDraw)
        return std::nullopt;
    Pending<DrawOutcome> draw = *std::exchange(m_pendingDraw, std::nullopt);
    // The close command may have closed the roster: nothing is left to record in.
    if (!m_rollCall.Store().IsOpen())
        return std::nullopt;
    if (const RosterStatus failure = RollCallDraw(m_rollCall.Store(), RollCallRandom::Draw)
                                         .Record(draw.outcome, draw.scoring, draw.mode, draw.at))
        return failure;
    m_rollCall.SetDrawnStudents(draw.outcome.students);
    return std::nullopt;
}

void RollCallPanel::RecordAfterFirstPaint() {
    if (const RosterStatus failure = RecordDraw()) {
        m_recordFailure = failure;
        reject();
    }
}

QString RollCallPanel::RoundText() const {
    return m_roundLabel->isVisibleTo(this) ? m_roundLabel->text() : QString();
}

void RollCallPanel::ShowVerse() {
    if (m_names.isEmpty())
        return;
    const QString name = m_names.last();
    const QString last = LastCharacter(name);
    QString rest = name;
    if (!last.isEmpty())
        rest.remove(last);
    const RosterResult<std::optional<QString>> verse =
        m_rollCall.Store().VerseFor(last, LastCharacter(rest));
    // The student has been drawn: a verse table that cannot be read leaves the default line,
    // and the roll call goes on to the score.
    if (verse && *verse)
        m_verse = **verse;
    UpdateLabels();
}

void RollCallPanel::SaveGeometry() const {
    // The panel has no frame, so its window is its client area. The frame geometry would add
    // whatever a window manager wraps around it (weston's shadow margins, 32 pixels a side),
    // and the panel would grow by that at every roll call.
    m_rollCall.Config().WritePanel(geometry());
}

void RollCallPanel::done(int result) {
    // Closed before the names stopped rolling: the student is drawn all the same.
    if (m_rollTimer.isActive())
        Announce();
    m_closeTimer.stop();
    m_rollTimer.stop();
    SaveGeometry();
    if (m_draws == RollCallController::Draws::Group ||
        !m_rollCall.Config().Current().BoardFollows())
        m_rollCall.SetOnScreen(false);
    QDialog::done(result);
}

void RollCallPanel::OnRollTimer() {
    const int step = m_rollCall.RollStep();
    if (step >= m_names.size()) {
        m_rollTimer.stop();
        ShowDrawn();
        Announce();
        return;
    }
    m_name = m_names[step];
    m_rollCall.SetRollStep(step + 1);
    ShowName();
}

void RollCallPanel::ShowDrawn() {
    if (m_draws == RollCallController::Draws::Group) {
        // The members stand where the verse would, as large as the place allows.
        m_verse = m_drawnText;
        m_verseLabel->setFont(FittingBlockFont(Fonts::PointFont(QStringLiteral("黑体"), 18),
                                               m_verse, m_verseLabel->size()));
        UpdateLabels();
        return;
    }
    ShowVerse();
    if (!m_drawnText.isEmpty()) {
        m_name = m_drawnText;
        m_nameLabel->setWordWrap(true);
        ShowName();
    }
}

void RollCallPanel::Announce() {
    if (m_draws == RollCallController::Draws::Group)
        m_rollCall.Announce(m_names.isEmpty() ? QString() : m_names.last());
    else
        m_rollCall.AnnounceDrawn();
}

void RollCallPanel::OnCloseTimer() {
    done(QDialog::Rejected);
}

void RollCallPanel::UpdateLabels() {
    ShowName();
    m_verseLabel->setText(m_verse);
}

void RollCallPanel::ShowName() {
    m_nameLabel->setFont(m_nameLabel->wordWrap()
                             ? FittingBlockFont(m_font, m_name, m_nameLabel->size())
                             : FittingFont(m_font, m_name, m_nameLabel->width()));
    m_nameLabel->setText(m_name);
}

void RollCallPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_face, m_face.rect());
    if ((m_pendingDraw || m_pendingGroup) && !m_recordScheduled) {
        m_recordScheduled = true;
        QTimer::singleShot(0, this, &RollCallPanel::RecordAfterFirstPaint);
    }
}

void RollCallPanel::keyPressEvent(QKeyEvent* event) {
    // Enter ends the panel as Escape does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
