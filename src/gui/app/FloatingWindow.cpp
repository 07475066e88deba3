#include "app/FloatingWindow.h"

#include "app/ResourcePng.h"
#include "app/WindowDrag.h"
#include "platform/WindowHints.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

const QString kMaskBitmap = QStringLiteral(":/app/mask148.png");
const QString kFaceBitmap = QStringLiteral(":/app/face146.png");

}  // namespace

FloatingWindow::FloatingWindow(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_face(QPixmap::fromImage(ReadResourcePng(kFaceBitmap))) {
    setWindowTitle(tr("Kestova 悬浮窗"));
    // Compositors that ignore the X shape (KWin) show the window's pixels as they are: with an
    // alpha channel those outside the picture are see-through there too.
    setAttribute(Qt::WA_TranslucentBackground);
    WindowHints::KeepOffTaskbar(this);
    new WindowDrag(this, WindowDrag::Start::OnMotion);
}

bool FloatingWindow::OnInitDialog() {
    SetupRegion(ReadResourcePng(kMaskBitmap), kTransparentColour);
    return true;
}

void FloatingWindow::SetupRegion(const QImage& mask, QRgb key) {
    setFixedSize(mask.size());
    m_shape = ScanRegion(mask, key);
    setMask(m_shape);
    const QScreen* screen = QGuiApplication::primaryScreen();
    move(Placement(screen ? screen->availableGeometry() : QRect(), mask.size()));
}

QRegion FloatingWindow::ScanRegion(const QImage& image, QRgb key) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const int w = pixels.width();
    key |= 0xFF000000;
    QRegion region;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        // Each run of pixels that differ from the key is a rectangle one pixel high; the runs of
        // a row never overlap, so exclusive or gathers them all.
        int x = 0;
        while (x < w) {
            while (x < w && row[x] == key)
                ++x;
            const int start = x;
            while (x < w && row[x] != key)
                ++x;
            if (x > start)
                region = region.xored(QRegion(start, y, x - start, 1));
        }
    }
    return region;
}

QPoint FloatingWindow::Placement(const QRect& screen, const QSize& window) {
    return {screen.left() + screen.width() - 70,
            screen.top() + screen.height() / 2 - 4 * window.height()};
}

void FloatingWindow::paintEvent(QPaintEvent*) {
    // Every pixel outside the shape is cleared to full transparency, whatever the skin painted.
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setClipRegion(m_shape);
    painter.drawPixmap(0, 0, m_face);
    Q_EMIT Painted();
}

void FloatingWindow::keyPressEvent(QKeyEvent* event) {
    // Escape rejects by the dialog's own handling; Enter ends the window as well, although it
    // has no button to press.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    // Elsewhere the about box sits in a main window's system menu; this program shows none.
    if (event->key() == Qt::Key_F1) {
        Q_EMIT AboutRequested();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FloatingWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        Q_EMIT MenuRequested(event->globalPosition().toPoint());
        return;
    }
    QDialog::mousePressEvent(event);
}

void FloatingWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Q_EMIT RollCallRequested();
        return;
    }
    QDialog::mouseDoubleClickEvent(event);
}
