#pragma once
// The engine tuning file "dvnpro.ini" in the program folder.

#include "model/SIniSettings.h"

// Fills the record from "dvnpro.ini" in the program folder: up to four lines, one decimal number
// each, in the order of the record's fields; only the digits of a line count, a line without
// digits keeps its field, a value beyond 32 bits is held at the largest one. False (the record
// unchanged) when the file cannot be read.
bool LoadIniSettings(SIniSettings* settings);
