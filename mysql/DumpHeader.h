#pragma once
// The beginning and the end of every dump.

#include "mysql/SDumpSettings.h"

#include <string>

// The comment banner (product, the record's SERVER, the version text, the run time) and the
// statements that save the replaying connection's settings and set them as a dump needs them:
// character sets (ADD_SET_NAMES), time zone (timeZone not 0), unique and foreign-key checks,
// SQL mode (NO_AUTO_VALUE_ON_ZERO, and from 5.0.2
// ALLOW_INVALID_DATES, so that a date stored under it comes back), notes. SET NAMES names the dump's
// character set (DumpCharset.h) for the server of the version text; serverCharset stands in only when the
// text names no version, and an empty one leaves the SET NAMES line out. One flush: to the file, or executed
// on the destination going on after a refused statement. True when the sink reported success.
bool DumpHeader(const SDumpSettings& dump);

// The statements that restore what DumpHeader saved, under the same switches.
bool DumpFooter(const SDumpSettings& dump);
