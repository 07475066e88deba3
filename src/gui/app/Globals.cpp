/*
 * Holds process-wide settings and roll-call state as plain globals, and hands out one lazily built
 * connection and recordset.
 */
#include "app/Globals.h"

#include "db/DbConnection.h"
#include "db/DbRecordset.h"

int g_nTimeLive = 5;
int g_nX = 586;
int g_nY = 343;
int g_nW = 320;
int g_nH = 199;
int g_nScoring = 2;
QString g_strHotKey;
bool g_bOpenStart = false;

int g_nChosen = 1;
bool g_bRollCallOnScreen = false;
int g_nRollStep = 0;
bool g_bRosterAvailable = false;

DbConnection& SharedConnection() {
    // Constructed on the first call, so even another file's static initialiser finds it ready.
    static DbConnection connection;
    return connection;
}

DbRecordset& SharedRecordset() {
    static DbRecordset recordset;
    return recordset;
}

QString ScoringTable() {
    // Evaluated per call: the initial g_nScoring of 2 gives _name_abc.
    return g_nScoring == 1 ? QStringLiteral("_name_ten") : QStringLiteral("_name_abc");
}
