#pragma once

#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRegion>

// The floating window: a small frameless picture of a folder with a pen, shaped to the picture
// (an X shape, and transparent pixels around the picture for compositors that ignore shapes),
// near the right edge of the screen. A double click starts a roll call, the right button opens
// the context menu, the left button drags it, F1 asks for the about box. Escape or Enter closes
// it; the program goes on in the tray.
class FloatingWindow : public QDialog {
    Q_OBJECT

public:
    // The colour that is cut away from the shape (and is the picture's background).
    static constexpr QRgb kTransparentColour = 0xFF000000;  // RGB(0, 0, 0)

    explicit FloatingWindow(QWidget* parent = nullptr);

    // Shapes the window by bitmap 148 and places it. Returns true.
    bool OnInitDialog();
    // Makes the region of the mask's non-key pixels the window's shape, sizes the window to the
    // mask and places it at the right edge of the primary screen's available area, clear of
    // panels docked there.
    void SetupRegion(const QImage& mask, QRgb key);

    // The pixels of image that differ from key, found row by row as runs of such pixels.
    static QRegion ScanRegion(const QImage& image, QRgb key);
    // Top-left corner of a window of the given size: 70 pixels left of the screen's right edge,
    // 4 window heights above its middle.
    static QPoint Placement(const QRect& screen, const QSize& window);

Q_SIGNALS:
    void RollCallRequested();
    void MenuRequested(const QPoint& globalPos);
    void AboutRequested();
    // The face has been drawn: the window is on screen as the teacher sees it.
    void Painted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPixmap m_face;
    QRegion m_shape;
};
