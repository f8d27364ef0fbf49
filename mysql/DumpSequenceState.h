#pragma once
// The late state of a sequence. The rows step of a sequence (DumpTableRows) writes its state as it
// stood before the rows of the tables whose column defaults call it; an INSERT that ran in between
// took values past it, and a sequence replayed there would hand out a key a row already holds.

#include "mysql/SDumpSettings.h"

#include <string>

// The sequence of the settings' database as it stands now, as "SELECT SETVAL(s, next, 0, round)":
// replayed after the rows, its next value is the one it has now (SETVAL never moves a sequence
// back, so a state replayed again or behind the one the rows step wrote changes nothing). One
// flush, stopping at a refused statement. False when the source refused the query or gave no
// whole number (the settings' failure then names the sequence).
bool DumpSequenceState(const SDumpSettings& dump, const std::string& sequence);
