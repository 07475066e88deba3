/*
 * Works out, without painting anything, which pixel rows of a list of lines come into view. Each
 * tick either continues the line or picture now rising or takes the next line, then describes the
 * work as rectangles and text for the caller to carry out. State left by one tick feeds the next,
 * so ticks must run in order. The still layout reads the same lines but changes none of that
 * state.
 */
#include "report/CreditRoll.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr QChar kHeading1Mark = u'\t';
constexpr QChar kHeading2Mark = u'\n';
constexpr QChar kHeading3Mark = u'\r';
constexpr QChar kPictureMark = u'^';

// The characters a text line shows: everything but a trailing format character.
QString DrawnText(const QString& line, CreditLineKind kind) {
    return kind == CreditLineKind::Plain ? line : line.chopped(1);
}

}  // namespace

void CreditRoll::LoadLines(const QString& text, QChar separator) {
    // The separator is cut out of the lines, so a format character used as separator can never
    // mark a line. Splitting "A\r\n" at line feed leaves "A\r", a Heading3.
    m_lines = text.split(separator, Qt::KeepEmptyParts);
    Rewind();
}

void CreditRoll::Rewind() {
    m_readPosition = 0;
    m_stepCounter = 1;
    m_revealedRows = 0;
}

CreditLineKind CreditRoll::KindOf(const QString& line) {
    if (line.isEmpty())
        return CreditLineKind::Plain;
    const QChar last = line.back();
    if (last == kHeading1Mark)
        return CreditLineKind::Heading1;
    if (last == kHeading2Mark)
        return CreditLineKind::Heading2;
    if (last == kHeading3Mark)
        return CreditLineKind::Heading3;
    if (last == kPictureMark)
        return CreditLineKind::Picture;
    return CreditLineKind::Plain;
}

int CreditRoll::FontIndex(CreditLineKind kind) {
    switch (kind) {
        case CreditLineKind::Heading1:
            return 0;
        case CreditLineKind::Heading2:
            return 1;
        case CreditLineKind::Heading3:
            return 2;
        case CreditLineKind::Picture:
        case CreditLineKind::Plain:
            break;
    }
    return 3;
}

int CreditRoll::ColorSlot(CreditLineKind kind) {
    // Slot 0 is left out because it is no text colour: Heading1 has font 0 and slot 1, plain text
    // font 3 and slot 4.
    return FontIndex(kind) + 1;
}

QRect CreditRoll::StripRect(QSize client, int stripWidth) {
    const int left = (client.width() - stripWidth) / 2;
    return QRect(left, 0, stripWidth, client.height());
}

CreditTick CreditRoll::Tick(QSize client, CreditMeasure& measure) {
    CreditTick tick;
    const int rows = std::abs(kScrollStep);

    if (!m_pictureInProgress) {
        // A line stays current for as many ticks as it is high. At height 15 the counter runs from
        // 1 to 14 without effect and the next line is taken at 15. A picture bypasses this count
        // and ends by its own height.
        const int phase = m_stepCounter % m_lineHeight;
        ++m_stepCounter;
        if (phase == 0) {
            m_stepCounter = 1;
            m_currentLine = m_readPosition < m_lines.size() ? m_lines[m_readPosition] : QString();
            ++m_readPosition;
            // Read before the flag is cleared below, so the last line of the first pass is still
            // measured.
            tick.measuring = m_firstPass;
            if (m_readPosition >= m_lines.size()) {
                m_firstPass = false;
                m_readPosition = 0;
            }
            m_revealedRows = 0;
        }
    }

    // Scrolling and filling use the width from before this tick's measuring; a wider line widens
    // the strip only afterwards.
    QRect strip = StripRect(client, m_stripWidth);
    if (strip.width() > 0) {
        tick.scrollRect = strip;
        tick.fillRect = QRect(strip.left(), client.height() - rows, strip.width(), rows);
    } else {
        tick.fillRect = QRect(0, client.height() - rows, client.width(), rows);
    }

    m_revealedRows += rows;
    tick.kind = KindOf(m_currentLine);
    // The picture is loaded on its first tick only; later ticks skip both branches and reuse the
    // stored size and position.
    if (tick.kind == CreditLineKind::Picture && !m_pictureInProgress) {
        const std::optional<QSize> size = measure.LoadPicture(m_currentLine.chopped(1));
        if (size && !size->isEmpty()) {
            m_pictureSize = *size;
            m_pictureLeft = strip.left() + strip.width() - strip.width() / 2 - size->width() / 2;
            m_pictureBottom = client.height();
            m_pictureInProgress = true;
        } else {
            // A picture that cannot be found shows its line as text, marker included.
            tick.kind = CreditLineKind::Plain;
            tick.text = m_currentLine;
        }
    } else if (tick.kind != CreditLineKind::Picture) {
        tick.text = DrawnText(m_currentLine, tick.kind);
        // An empty line sets no height of its own and takes up as many rows as the line before it.
        if (!m_currentLine.isEmpty())
            m_lineHeight = kFontHeights[FontIndex(tick.kind)];
    }

    if (tick.measuring) {
        const int extent =
            m_pictureInProgress ? m_pictureSize.width() : measure.TextWidth(tick.text, tick.kind);
        // The strip only ever grows, up to the client width, so lines already in it stay inside.
        // With a client 200 wide, an extent of 120 moves its left edge to 40.
        if (extent > m_stripWidth) {
            m_stripWidth = std::min(extent, client.width());
            strip = StripRect(client, m_stripWidth);
        }
    }
    tick.strip = strip;

    if (m_pictureInProgress) {
        tick.picture = true;
        tick.pictureRect = QRect(m_pictureLeft, m_pictureBottom - m_revealedRows,
                                 m_pictureSize.width(), m_revealedRows);
        if (m_revealedRows >= m_pictureSize.height()) {
            // The next line follows after as many blank rows as a line height less one.
            tick.pictureFinished = true;
            m_pictureInProgress = false;
            m_revealedRows = 0;
            // Without this the next tick would see a picture line with no picture in progress and
            // load it again. With line height 15, 14 blank rows follow before the next line is
            // taken.
            m_currentLine.clear();
            m_stepCounter = 1;
        }
    } else {
        tick.textRect =
            QRect(strip.left(), client.height() - m_revealedRows, strip.width(), m_revealedRows);
    }
    return tick;
}

std::vector<CreditPlacement> CreditRoll::LayOutFromTop(QSize client, CreditMeasure& measure) const {
    std::vector<CreditPlacement> placements;
    CreditLineKind fontKind = CreditLineKind::Plain;
    int top = 0;
    for (const QString& line : m_lines) {
        if (top >= client.height())
            break;
        CreditLineKind kind = KindOf(line);
        QString text = line;
        if (kind == CreditLineKind::Picture) {
            const QString name = line.chopped(1);
            const std::optional<QSize> size = measure.LoadPicture(name);
            if (size && !size->isEmpty()) {
                const QRect rect((client.width() - size->width()) / 2, top, size->width(),
                                 size->height());
                placements.push_back({kind, name, rect});
                top += size->height();
                continue;
            }
            kind = CreditLineKind::Plain;
        } else {
            text = DrawnText(line, kind);
        }
        // A line holding only a format character counts here, so a lone tab leaves a gap of
        // Heading1 height. Empty lines and placed pictures leave the font of later gaps unchanged.
        if (!line.isEmpty())
            fontKind = kind;
        if (text.isEmpty()) {
            top += measure.TextHeight(QStringLiteral("W"), fontKind);
            continue;
        }
        const int height = measure.TextHeight(text, kind);
        placements.push_back({kind, text, QRect(0, top, client.width(), height)});
        top += height;
    }
    return placements;
}
