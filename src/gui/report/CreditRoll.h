#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// How a line of the roll is drawn, decided by its last character: three heading sizes marked by
// tab, line feed and carriage return, a picture marked by '^', and plain text for anything else.
enum class CreditLineKind { Heading1, Heading2, Heading3, Picture, Plain };

// What the roll needs from the painting side: text extents in the font of a line kind, and the
// pictures named by picture lines. Injected so the rolling rules run without fonts or a display.
class CreditMeasure {
public:
    virtual ~CreditMeasure() = default;
    virtual int TextWidth(const QString& text, CreditLineKind kind) = 0;
    virtual int TextHeight(const QString& text, CreditLineKind kind) = 0;
    // Loads the named picture for drawing; its size, or nothing when there is no such picture.
    virtual std::optional<QSize> LoadPicture(const QString& name) = 0;
};

// What one tick asks the painter to do to the work image, in this order: scroll the contents of
// scrollRect one row up, fill fillRect with the fill colour, then draw the current line (text
// clipped to textRect, or the top rows of the picture into pictureRect).
struct CreditTick {
    QRect scrollRect;  // empty while the strip has no width
    QRect fillRect;
    QRect strip;  // the strip after this tick's measuring; the only part that shows text
    bool measuring = false;
    CreditLineKind kind = CreditLineKind::Plain;
    QString text;  // the characters drawn (format character removed); empty draws nothing
    QRect textRect;
    bool picture = false;  // a picture is being uncovered: copy its top pictureRect.height() rows
    QRect pictureRect;
    bool pictureFinished = false;  // the picture is complete and may be released after drawing
};

// One line of the still image laid from the top when the control is painted without scrolling.
struct CreditPlacement {
    CreditLineKind kind = CreditLineKind::Plain;
    QString text;  // for a picture line: the picture's name
    QRect rect;    // text lines span the client width; pictures are centred at their own size
};

// The rolling state of the credits control: the line list, the read position and the counters
// that decide, tick by tick, which pixel row of which line enters at the bottom of the strip.
class CreditRoll {
public:
    static constexpr int kScrollStep = -1;  // rows per tick, upward
    static constexpr std::array<int, 4> kFontHeights = {21, 19, 17, 15};

    // Splits text at every separator: n separators give n + 1 lines, empty ones included. Rewinds
    // the roll; the first pass and the strip width carry on.
    void LoadLines(const QString& text, QChar separator);
    // Read position to the first line, step counter 1, no rows revealed.
    void Rewind();

    // Advances the roll by one pixel row in a client area of the given size.
    CreditTick Tick(QSize client, CreditMeasure& measure);

    // Lines from the first downward, each below the previous, until the list ends or the next
    // line would start below the client area.
    std::vector<CreditPlacement> LayOutFromTop(QSize client, CreditMeasure& measure) const;

    static CreditLineKind KindOf(const QString& line);
    // Index of the font (0..3) and of the colour slot (1..4) of a text kind.
    static int FontIndex(CreditLineKind kind);
    static int ColorSlot(CreditLineKind kind);

    const QStringList& Lines() const { return m_lines; }
    bool IsEmpty() const { return m_lines.isEmpty(); }
    const QString& CurrentLine() const { return m_currentLine; }
    int StepCounter() const { return m_stepCounter; }
    int RevealedRows() const { return m_revealedRows; }
    int LineHeight() const { return m_lineHeight; }
    int StripWidth() const { return m_stripWidth; }
    bool FirstPass() const { return m_firstPass; }

private:
    static QRect StripRect(QSize client, int stripWidth);

    QStringList m_lines;
    qsizetype m_readPosition = 0;
    QString m_currentLine;
    int m_stepCounter = 1;
    int m_revealedRows = 0;
    int m_lineHeight = kFontHeights[3];
    bool m_firstPass = true;
    int m_stripWidth = 0;

    bool m_pictureInProgress = false;
    QSize m_pictureSize;
    int m_pictureLeft = 0;
    int m_pictureBottom = 0;  // exclusive
};
