#pragma once

// The roll call: the panel draws a student and, by the scoring mode, a scoring board records
// the score. Does nothing while a roll call is on screen; while the roster database is
// unavailable it says so instead.
void RunRollCall();
