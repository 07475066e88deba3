#pragma once

#include "report/CreditRoll.h"

#include <QBasicTimer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

#include <array>
#include <vector>

class QPainter;

// Rolls a list of text lines upward through the control like film credits, one pixel row per
// timer tick, looping for as long as the control lives, optionally over a tiled background
// picture on which one colour of the text layer is transparent.
//
// Every tick works on an off-screen work image: the strip (the widest line, centred) moves up one
// row, the uncovered row is filled, only the entering line is drawn, clipped to the rows it has
// uncovered, and the strip is composed once onto the screen image.
class CreditsView : public QWidget {
    Q_OBJECT

public:
    explicit CreditsView(QWidget* parent = nullptr);

    // Tiles bitmap resource id (or the resource of that name: res/bitmaps/<name>.png) behind the
    // text. False when there is no such bitmap; the control is then left without a background.
    bool SetBackgroundBitmap(int id);
    bool SetBackgroundBitmap(const QString& name);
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
    void ScrollWork(const QRect& strip, int rows);
    void FillWork(const QRect& rect);
    // Notes which rows of rect hold anything but the fill colour after drawing.
    void MarkInk(const QRect& rect);
    void ComposeStrip(const QRect& strip);
    void CopyPictureRows(const QImage& picture, const QRect& target);
    void DrawText(QPainter& painter, CreditLineKind kind, const QRect& rect,
                  const QString& text) const;

    CreditRoll m_roll;
    std::array<QColor, 5> m_colors;
    std::array<int, 3> m_periods = {70, 40, 10};
    int m_selectedPeriod = 1;
    bool m_silverKey = false;
    std::array<QFont, 4> m_fonts;

    QBasicTimer m_timer;
    QImage m_work;        // the text layer, scrolled in place
    QImage m_screen;      // what the control shows when there is a background
    QImage m_background;  // the tile
    QImage m_tiled;       // the tile laid over the whole control
    QImage m_picture;     // the picture line being uncovered
    // Per row: whether the strip's part of the row may hold anything but the fill colour, in the
    // work image and on the screen image. Rows without are skipped when scrolling and composing.
    std::vector<bool> m_workInk;
    std::vector<bool> m_screenInk;
};
