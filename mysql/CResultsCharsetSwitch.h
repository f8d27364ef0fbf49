#pragma once
// Switches the source connection's result character set for a while and puts the one in force
// before back (DumpCharset.h). The writers read SHOW CREATE texts in binary and rows in the dump's
// character set this way, and never leave the connection switched, also when they give up.
//
//     CResultsCharsetSwitch binary(source, binaryFlag != 0, "binary");
//     if (!binary.Switched()) return 0;
//     ... query, store the result ...
//     if (!binary.Restore()) return 0;

#include "mysql/CSessionChange.h"
#include "mysql/CSqlConnection.h"

#include <string>

class CResultsCharsetSwitch : public CSessionChange {
public:
    // Switches when active; an inactive switch does nothing and counts as switched.
    CResultsCharsetSwitch(CSqlConnection& source, bool active, const std::string& charset);
};
