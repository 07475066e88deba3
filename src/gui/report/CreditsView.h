#pragma once

#include "report/CreditRoll.h"

#include <QBasicTimer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

#include <array>
#include <limits>
#include <vector>

class QPainter;

// Rolls a list of text lines upward through the control like film credits, one pixel row per
// timer tick, looping for as long as the control lives, optionally over a tiled background
// picture on which one colour of the text layer is transparent.
//
// Every tick works on an off-screen work image, the text layer: the strip (the widest line,
// centred) moves up one row, the uncovered row is filled, and the rows of the entering line that
// have risen into view are copied from that line drawn once. With a background the text layer
// is composed onto the screen image: only the rows drawn on when every row of the tile is the
// same (the screen image then scrolls with the text layer), else every row that holds text.
class CreditsView : public QWidget {
    Q_OBJECT

public:
    explicit CreditsView(QWidget* parent = nullptr);

    // Tiles bitmap resource id (or the resource of that name: res/bitmaps/<name>.png) behind the
    // text. False when there is no such bitmap; the control is then left without a background.
    bool SetBackgroundBitmap(int id);
    bool SetBackgroundBitmap(const QString& name);
    // Tiles tile behind the text; a null image leaves the control without a background.
    void SetBackground(const QImage& tile);
    // Splits text into lines at every separator and rewinds the roll.
    void LoadLines(const QString& text, QChar separator);
    // Selects period preset index (0..2); milliseconds 0 keeps the preset's value.
    void SelectScrollPeriod(int index, int milliseconds);
    // Slot 0 is the fill colour of the text layer, slots 1..4 the text colours of the line kinds.
    void SetColorSlot(int index, const QColor& color);
    // Silver instead of the fill colour becomes the transparent colour of the text layer.
    void SetSilverKey(bool silverKey);
    // Starts the timer at the selected period; false when there are no lines.
    bool BeginScroll();

    // One timer tick: advances the roll by one pixel row and updates the screen image.
    void AdvanceOneTick();
    // Redraws the still image from the top, as a paint without the timer does the first time.
    void LayOutFromTop();

    bool IsScrolling() const { return m_timer.isActive(); }
    int ScrollPeriod() const { return m_periods[static_cast<size_t>(m_selectedPeriod)]; }
    const CreditRoll& Roll() const { return m_roll; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    class FontMeasure;

    // The bitmap resource that SetBackgroundBitmap and picture lines name.
    static QImage LoadBitmapResource(const QString& name);
    bool HasBackground() const { return !m_background.isNull(); }
    QRgb KeyColor() const;
    QRgb PaintedFillColor() const;
    QFont FontFor(CreditLineKind kind) const;
    QColor ColorFor(CreditLineKind kind) const;
    void CreateWorkImage();
    // Whether the screen image moves with the text layer when it scrolls.
    bool ScreenScrollsAlong() const;
    void ScrollWork(const QRect& strip, int rows);
    void FillWork(const QRect& rect);
    // Notes that the text layer's rows of rect were drawn on since the last composing.
    void NoteDrawnRows(const QRect& rect);
    // Brings the strip of the screen image up to date with the text layer.
    void ComposeStrip(const QRect& strip);
    // Composes the strip's rows top..bottom of the text layer over the tile.
    void ComposeRows(const QRect& strip, int top, int bottom);
    void CopyPictureRows(const QImage& picture, const QRect& target);
    void DrawText(QPainter& painter, CreditLineKind kind, const QRect& rect,
                  const QString& text) const;
    // Puts the rows of the entering text line that have risen into view, textRect, on the text
    // layer.
    void DrawEnteringLine(CreditLineKind kind, const QRect& textRect, const QString& text);

    CreditRoll m_roll;
    std::array<QColor, 5> m_colors;
    std::array<int, 3> m_periods = {70, 40, 10};
    int m_selectedPeriod = 1;
    bool m_silverKey = false;
    std::array<QFont, 4> m_fonts;

    QBasicTimer m_timer;
    QImage m_work;                 // the text layer, scrolled in place
    QImage m_screen;               // what the control shows when there is a background
    QImage m_background;           // the tile
    QImage m_tileRows;             // the tile laid across the control's width, one tile high
    bool m_tileRowsAlike = false;  // every row of the tile is the same
    QImage m_picture;              // the picture line being uncovered
    // The text line entering at the bottom, drawn once on the fill colour as wide as the strip:
    // each tick copies the rows of it that have risen into view instead of laying out and
    // drawing its text again.
    struct EnteringLine {
        QString text;
        CreditLineKind kind = CreditLineKind::Plain;
        QRgb fill = 0;
        QRgb pen = 0;
        QImage image;
        std::vector<bool> ink;  // per row: anything but the fill colour
    };
    EnteringLine m_enteringLine;
    // Per row: whether the strip's part of the row may hold anything but the fill colour, in the
    // work image and on the screen image. Rows without are skipped when scrolling and composing.
    std::vector<bool> m_workInk;
    std::vector<bool> m_screenInk;
    // The strip the screen image was last composed for; invalid when every row must be composed.
    QRect m_composedStrip;
    // The rows of the text layer drawn on since the last composing; none when top > bottom.
    int m_drawnTop = std::numeric_limits<int>::max();
    int m_drawnBottom = -1;
};
