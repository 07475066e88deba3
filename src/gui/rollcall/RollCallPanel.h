#pragma once

#include <QDialog>
#include <QFont>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

class QLabel;

// The roll-call panel: a frameless panel that rolls through thirty names in large type, one
// every 10 ms, stops on a student drawn at random, shows a line of verse sharing characters
// with the name, and closes after the switch delay.
class RollCallPanel : public QDialog {
    Q_OBJECT

public:
    explicit RollCallPanel(QWidget* parent = nullptr);

    // Runs the panel modally. False when the roll call ended without a usable draw (an empty
    // roster or a database error, both already reported): then no scoring board follows.
    bool DoModal();

    // Sets the roll-call flag, places the panel, draws the students and starts both timers.
    // False, with the teacher told why and the flag cleared, when there is nothing to roll.
    bool OnInitDialog();
    // Draws f from 1 to the roster size into g_nChosen and fills the names that end with
    // student f. An empty roster leaves the names empty. Raises DbError.
    void DrawStudents();
    // Looks up the verse for the last name: lines with both characters, else with either.
    // Raises DbError.
    void ShowVerse();
    // Reads nX, nY, nW, nH of ./Config.ini into g_nX, g_nY, g_nW, g_nH.
    static void ReadGeometry();
    // Writes the panel's window rectangle into nX, nY, nW, nH of ./Config.ini.
    void SaveGeometry() const;

    // Whether a scoring board follows the panel in the current scoring mode.
    static bool BoardFollows();
    // The size the panel is given: the configured one, or the default when either side is not
    // positive (a Config.ini holding only a hot key loads 0 for both).
    static QSize PanelSize();
    // The close timer's period: the switch delay, at least one second.
    static int CloseDelayMs();

    const QStringList& Names() const { return m_names; }
    QString NameText() const { return m_name; }
    QString VerseText() const { return m_verse; }

public Q_SLOTS:
    void done(int result) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnRollTimer();
    void OnCloseTimer();
    // Ends the roll call after a database error: no board follows.
    void Abandon(const QString& description);
    // Shows the members in the labels.
    void UpdateLabels();
    // Shows the name alone: all that changes on a tick of the roll.
    void ShowName();

    QStringList m_names;
    QString m_name;
    QString m_verse;
    QFont m_font;
    QLabel* m_nameLabel;
    QLabel* m_verseLabel;
    QPixmap m_face;
    QTimer m_closeTimer;
    QTimer m_rollTimer;
    bool m_failed = false;
};
