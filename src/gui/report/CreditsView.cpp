#include "report/CreditsView.h"

#include "app/Fonts.h"
#include "app/ResourcePng.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace {

constexpr QRgb kSilver = qRgb(192, 192, 192);
constexpr int kBoldWeight = 700;
constexpr int kThinWeight = 100;

// The roll's heights are cell heights (ascent plus descent); a pixel size sets the em only.
// Text is drawn without antialiasing: one colour of the text layer is made transparent, so a
// pixel blended with it would show as a grey halo, and the entering line is drawn again over its
// own earlier rows every tick, which would darken blended edges tick by tick.
QFont CellFont(int cellHeight, int weight) {
    QFont font = Fonts::PixelFont(QStringLiteral("Arial"), cellHeight, weight);
    font.setStyleStrategy(QFont::NoAntialias);
    while (font.pixelSize() > 1 && QFontMetrics(font).height() > cellHeight)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

bool SameColor(QRgb a, QRgb b) {
    return (a & RGB_MASK) == (b & RGB_MASK);
}

// The text pixel, or the tile pixel where the text layer has the key colour; branch-free so that
// the loops below compile to vector instructions.
inline QRgb KeyedPixel(QRgb text, QRgb tile, QRgb key) {
    const QRgb isKey = 0u - static_cast<QRgb>((text & RGB_MASK) == key);
    return (tile & isKey) | (text & ~isKey);
}

// One row of the strip; four pixels at a time, which the compiler turns into one vector step.
void ComposeRow(const QRgb* text, const QRgb* tile, QRgb* out, int count, QRgb key) {
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        QRgb texts[4];
        QRgb tiles[4];
        for (int i = 0; i < 4; ++i) {
            texts[i] = text[x + i];
            tiles[i] = tile[x + i];
        }
        for (int i = 0; i < 4; ++i)
            out[x + i] = KeyedPixel(texts[i], tiles[i], key);
    }
    for (; x < count; ++x)
        out[x] = KeyedPixel(text[x], tile[x], key);
}

}  // namespace

// Measures in the control's fonts; a picture it loads is kept in *picture for drawing.
class CreditsView::FontMeasure : public CreditMeasure {
public:
    FontMeasure(const CreditsView& owner, QImage* picture) : m_owner(owner), m_picture(picture) {}

    int TextWidth(const QString& text, CreditLineKind kind) override {
        return QFontMetrics(m_owner.FontFor(kind)).horizontalAdvance(text);
    }
    int TextHeight(const QString&, CreditLineKind kind) override {
        return QFontMetrics(m_owner.FontFor(kind)).height();
    }
    std::optional<QSize> LoadPicture(const QString& name) override {
        QImage image = LoadBitmapResource(name);
        if (image.isNull())
            return std::nullopt;
        const QSize size = image.size();
        if (m_picture)
            *m_picture = std::move(image);
        return size;
    }

private:
    const CreditsView& m_owner;
    QImage* m_picture;
};

CreditsView::CreditsView(QWidget* parent)
    : QWidget(parent),
      m_colors{QColor(0, 0, 0), QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 255, 255),
               QColor(255, 255, 255)} {
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        m_fonts[i] = CellFont(CreditRoll::kFontHeights[i],
                              i + 1 < m_fonts.size() ? kBoldWeight : kThinWeight);
    }
    // Every pixel comes from the control's own images.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage CreditsView::LoadBitmapResource(const QString& name) {
    const QImage image =
        ReadResourcePng(QStringLiteral(":/bitmaps/") + name + QStringLiteral(".png"));
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

bool CreditsView::SetBackgroundBitmap(int id) {
    return SetBackgroundBitmap(QString::number(id));
}

bool CreditsView::SetBackgroundBitmap(const QString& name) {
    SetBackground(LoadBitmapResource(name));
    return HasBackground();
}

void CreditsView::SetBackground(const QImage& tile) {
    m_tileRows = QImage();
    m_screen = QImage();
    m_background = tile.isNull() ? tile : tile.convertToFormat(QImage::Format_RGB32);
    m_tileRowsAlike = true;
    const size_t rowBytes = static_cast<size_t>(m_background.width()) * sizeof(QRgb);
    for (int y = 1; y < m_background.height() && m_tileRowsAlike; ++y) {
        m_tileRowsAlike = std::memcmp(m_background.constScanLine(y), m_background.constScanLine(0),
                                      rowBytes) == 0;
    }
}

void CreditsView::LoadLines(const QString& text, QChar separator) {
    m_roll.LoadLines(text, separator);
}

void CreditsView::SelectScrollPeriod(int index, int milliseconds) {
    Q_ASSERT(index >= 0 && index < static_cast<int>(m_periods.size()));
    if (index < 0 || index >= static_cast<int>(m_periods.size()))
        return;
    if (milliseconds != 0)
        m_periods[static_cast<size_t>(index)] = milliseconds;
    m_selectedPeriod = index;
}

void CreditsView::SetColorSlot(int index, const QColor& color) {
    Q_ASSERT(index >= 0 && index < static_cast<int>(m_colors.size()));
    if (index < 0 || index >= static_cast<int>(m_colors.size()))
        return;
    m_colors[static_cast<size_t>(index)] = color;
    // Slot 0 is the key colour: every row is composed anew with it.
    if (index == 0)
        m_composedStrip = QRect();
}

void CreditsView::SetSilverKey(bool silverKey) {
    m_silverKey = silverKey;
    m_composedStrip = QRect();
}

bool CreditsView::BeginScroll() {
    if (m_roll.IsEmpty())
        return false;
    // The first tick starts from a freshly filled work image.
    m_work = QImage();
    m_screen = QImage();
    m_timer.start(ScrollPeriod(), this);
    m_roll.Rewind();
    return true;
}

QRgb CreditsView::KeyColor() const {
    return m_silverKey ? kSilver : m_colors[0].rgb();
}

QRgb CreditsView::PaintedFillColor() const {
    return m_silverKey && HasBackground() ? kSilver : m_colors[0].rgb();
}

QFont CreditsView::FontFor(CreditLineKind kind) const {
    return m_fonts[static_cast<size_t>(CreditRoll::FontIndex(kind))];
}

QColor CreditsView::ColorFor(CreditLineKind kind) const {
    return m_colors[static_cast<size_t>(CreditRoll::ColorSlot(kind))];
}

void CreditsView::CreateWorkImage() {
    m_work = QImage(size(), QImage::Format_RGB32);
    m_work.fill(PaintedFillColor());
    m_workInk.assign(static_cast<size_t>(height()), false);
    m_screen = QImage();
}

bool CreditsView::ScreenScrollsAlong() const {
    return HasBackground() && m_tileRowsAlike && m_composedStrip.isValid() &&
           m_screen.size() == m_work.size();
}

void CreditsView::ScrollWork(const QRect& strip, int rows) {
    const QRect area = strip.intersected(m_work.rect());
    const size_t bytes = static_cast<size_t>(area.width()) * sizeof(QRgb);
    // When every row of the tile is the same, a composed row shows the same wherever it stands:
    // the screen image scrolls with the text layer, and only the rows drawn on afterwards need
    // composing.
    const bool screenToo = ScreenScrollsAlong();
    for (int y = area.top(); y + rows <= area.bottom(); ++y) {
        const size_t row = static_cast<size_t>(y);
        const size_t below = static_cast<size_t>(y + rows);
        // Two rows of nothing but the fill colour need no copying; on the screen they are two
        // rows of bare tile.
        if (m_workInk[row] || m_workInk[below]) {
            std::memmove(
                reinterpret_cast<QRgb*>(m_work.scanLine(y)) + area.left(),
                reinterpret_cast<const QRgb*>(m_work.constScanLine(y + rows)) + area.left(), bytes);
            if (screenToo) {
                std::memmove(
                    reinterpret_cast<QRgb*>(m_screen.scanLine(y)) + area.left(),
                    reinterpret_cast<const QRgb*>(m_screen.constScanLine(y + rows)) + area.left(),
                    bytes);
            }
        }
        m_workInk[row] = m_workInk[below];
        if (screenToo)
            m_screenInk[row] = m_screenInk[below];
    }
}

void CreditsView::NoteDrawnRows(const QRect& rect) {
    const QRect area = rect.intersected(m_work.rect());
    if (area.isEmpty())
        return;
    m_drawnTop = std::min(m_drawnTop, area.top());
    m_drawnBottom = std::max(m_drawnBottom, area.bottom());
}

void CreditsView::FillWork(const QRect& rect) {
    const QRgb fill = PaintedFillColor();
    const QRect area = rect.intersected(m_work.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(m_work.scanLine(y)) + area.left();
        std::fill(row, row + area.width(), fill);
        m_workInk[static_cast<size_t>(y)] = false;
    }
    NoteDrawnRows(area);
}

void CreditsView::ComposeStrip(const QRect& strip) {
    const int drawnTop = std::exchange(m_drawnTop, std::numeric_limits<int>::max());
    const int drawnBottom = std::exchange(m_drawnBottom, -1);
    if (!HasBackground())
        return;
    if (m_tileRows.width() != width()) {
        // One period of the tiling is enough: row y of the tiled control is row y % period of
        // it, and composing reads a few kilobytes of tile again and again instead of a whole
        // control's worth.
        m_tileRows = QImage(width(), m_background.height(), QImage::Format_RGB32);
        QPainter painter(&m_tileRows);
        painter.fillRect(m_tileRows.rect(), QBrush(m_background));
    }
    if (m_screen.size() != size()) {
        const size_t rowBytes = static_cast<size_t>(width()) * sizeof(QRgb);
        m_screen = QImage(size(), QImage::Format_RGB32);
        for (int y = 0; y < height(); ++y) {
            std::memcpy(m_screen.scanLine(y), m_tileRows.constScanLine(y % m_tileRows.height()),
                        rowBytes);
        }
        m_screenInk.assign(static_cast<size_t>(height()), false);
        m_composedStrip = QRect();
    }
    // A screen that scrolled with the text layer is up to date but for the rows drawn on since.
    if (m_tileRowsAlike && strip == m_composedStrip)
        ComposeRows(strip, drawnTop, drawnBottom);
    else
        ComposeRows(strip, strip.top(), strip.bottom());
    m_composedStrip = strip;
}

void CreditsView::ComposeRows(const QRect& strip, int top, int bottom) {
    // Text-layer pixels of the key colour let the tile show through. A row of the text layer
    // with nothing but the key colour shows the bare tile, which a row of the screen without
    // text already does.
    const QRgb key = KeyColor() & RGB_MASK;
    const int period = m_tileRows.height();
    const QRect area = strip.intersected(m_screen.rect());
    const size_t bytes = static_cast<size_t>(area.width()) * sizeof(QRgb);
    for (int y = std::max(top, area.top()); y <= std::min(bottom, area.bottom()); ++y) {
        const size_t row = static_cast<size_t>(y);
        const QRgb* tile =
            reinterpret_cast<const QRgb*>(m_tileRows.constScanLine(y % period)) + area.left();
        QRgb* out = reinterpret_cast<QRgb*>(m_screen.scanLine(y)) + area.left();
        if (m_workInk[row]) {
            ComposeRow(reinterpret_cast<const QRgb*>(m_work.constScanLine(y)) + area.left(), tile,
                       out, area.width(), key);
        } else if (m_screenInk[row]) {
            std::memcpy(out, tile, bytes);
        }
        m_screenInk[row] = m_workInk[row];
    }
}

void CreditsView::CopyPictureRows(const QImage& picture, const QRect& target) {
    // Over no background, silver pixels of a picture are holes in it when the key is silver.
    const bool keyed = m_silverKey && !HasBackground();
    const QRect area = target.intersected(m_work.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int sourceY = y - target.top();
        if (sourceY >= picture.height())
            break;
        const QRgb* source = reinterpret_cast<const QRgb*>(picture.constScanLine(sourceY));
        QRgb* out = reinterpret_cast<QRgb*>(m_work.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = source[x - target.left()];
            if (!keyed || !SameColor(pixel, kSilver))
                out[x] = pixel;
        }
        m_workInk[static_cast<size_t>(y)] = true;
    }
    NoteDrawnRows(area);
}

void CreditsView::DrawText(QPainter& painter, CreditLineKind kind, const QRect& rect,
                           const QString& text) const {
    painter.setClipRect(rect);
    painter.setFont(FontFor(kind));
    painter.setPen(ColorFor(kind));
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
}

void CreditsView::DrawEnteringLine(CreditLineKind kind, const QRect& textRect,
                                   const QString& text) {
    const QRgb fill = PaintedFillColor();
    const QRgb pen = ColorFor(kind).rgba();
    EnteringLine& line = m_enteringLine;
    if (line.image.isNull() || line.text != text || line.kind != kind || line.fill != fill ||
        line.pen != pen || line.image.width() != textRect.width() ||
        line.image.height() < textRect.height()) {
        // Drawn once as high as any line rises before the next one follows. The same text at the
        // same place gives the same pixels whatever rows a clip lets through, so the copied rows
        // are those drawing the line again at its risen place would give.
        const int tallest =
            *std::max_element(CreditRoll::kFontHeights.begin(), CreditRoll::kFontHeights.end());
        line = {
            text,
            kind,
            fill,
            pen,
            QImage(textRect.width(), std::max(textRect.height(), tallest), QImage::Format_RGB32),
            {}};
        line.image.fill(fill);
        {
            QPainter painter(&line.image);
            DrawText(painter, kind, line.image.rect(), text);
        }
        const QRgb fillColor = fill & RGB_MASK;
        line.ink.resize(static_cast<size_t>(line.image.height()));
        for (int y = 0; y < line.image.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(line.image.constScanLine(y));
            line.ink[static_cast<size_t>(y)] =
                std::any_of(row, row + line.image.width(),
                            [fillColor](QRgb pixel) { return (pixel & RGB_MASK) != fillColor; });
        }
    }

    // The line's top rows, as many as have risen into view, go to the bottom of the control.
    const QRect area = textRect.intersected(m_work.rect());
    const size_t bytes = static_cast<size_t>(area.width()) * sizeof(QRgb);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int lineRow = y - textRect.top();
        std::memcpy(reinterpret_cast<QRgb*>(m_work.scanLine(y)) + area.left(),
                    reinterpret_cast<const QRgb*>(line.image.constScanLine(lineRow)) +
                        (area.left() - textRect.left()),
                    bytes);
        m_workInk[static_cast<size_t>(y)] = line.ink[static_cast<size_t>(lineRow)];
    }
    NoteDrawnRows(area);
}

void CreditsView::AdvanceOneTick() {
    FontMeasure measure(*this, &m_picture);
    const CreditTick tick = m_roll.Tick(size(), measure);
    if (size().isEmpty())
        return;
    if (m_work.size() != size())
        CreateWorkImage();

    if (!tick.scrollRect.isEmpty())
        ScrollWork(tick.scrollRect, std::abs(CreditRoll::kScrollStep));
    FillWork(tick.fillRect);
    if (tick.picture) {
        CopyPictureRows(m_picture, tick.pictureRect);
        if (tick.pictureFinished)
            m_picture = QImage();
    } else if (!tick.text.isEmpty() && !tick.textRect.isEmpty()) {
        DrawEnteringLine(tick.kind, tick.textRect, tick.text);
    }

    ComposeStrip(tick.strip);
    update(HasBackground() ? tick.strip : tick.strip.united(tick.fillRect));
}

void CreditsView::LayOutFromTop() {
    CreateWorkImage();
    FontMeasure measure(*this, nullptr);
    const std::vector<CreditPlacement> placements = m_roll.LayOutFromTop(size(), measure);
    {
        QPainter painter(&m_work);
        for (const CreditPlacement& placement : placements) {
            if (placement.kind != CreditLineKind::Picture)
                DrawText(painter, placement.kind, placement.rect, placement.text);
        }
    }
    for (const CreditPlacement& placement : placements) {
        if (placement.kind == CreditLineKind::Picture)
            CopyPictureRows(LoadBitmapResource(placement.text), placement.rect);
    }
    // The composed image becomes the work image, tile and all: every row counts as drawn on.
    m_workInk.assign(static_cast<size_t>(height()), true);
    ComposeStrip(rect());
    if (HasBackground())
        m_work = m_screen;
}

void CreditsView::paintEvent(QPaintEvent* event) {
    if (!m_timer.isActive() && m_work.isNull())
        LayOutFromTop();
    QPainter painter(this);
    const QImage& shown = HasBackground() ? m_screen : m_work;
    if (shown.isNull()) {
        // Scrolling has started but no tick has drawn yet.
        if (HasBackground())
            painter.fillRect(event->rect(), QBrush(m_background));
        else
            painter.fillRect(event->rect(), QColor(PaintedFillColor()));
        return;
    }
    painter.drawImage(event->rect(), shown, event->rect());
}

void CreditsView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_timer.timerId())
        AdvanceOneTick();
    else
        QWidget::timerEvent(event);
}
