#pragma once

#include <QString>

class DbConnection;
class DbRecordset;

// Process-wide settings, loaded from ./Config.ini at start-up. Before loading they already hold
// the defaults that the configuration file would be written with.
extern int g_nTimeLive;      // switch delay: seconds the roll-call panel stays on screen
extern int g_nX;             // roll-call panel left edge, screen pixels
extern int g_nY;             // roll-call panel top edge
extern int g_nW;             // roll-call panel width
extern int g_nH;             // roll-call panel height
extern int g_nScoring;       // 1 ten-point, 2 grades A/B/C/D, anything else no scoring board
extern QString g_strHotKey;  // e.g. "ctrl+alt+a"; only its last character names the key
extern bool g_bOpenStart;    // start with the desktop session

// Roll-call state.
extern int g_nChosen;             // 序号 of the student drawn by the last roll call
extern bool g_bRollCallOnScreen;  // a roll-call panel or scoring board is on screen
extern int g_nRollStep;           // step of the panel's name animation

// Whether the roster database opened at start-up. While it is false, roll calls tell the teacher
// that the roster is unavailable instead of running into database errors.
extern bool g_bRosterAvailable;

// The shared roster connection and the shared recordset every window opens its statements on.
DbConnection& SharedConnection();
DbRecordset& SharedRecordset();

// The scoring table of the current mode: _name_ten in mode 1, _name_abc otherwise.
QString ScoringTable();
