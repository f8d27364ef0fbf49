#pragma once
// Makes the source connection take the names in statements as bytes of the server's own
// character set, for as long as a writer asks about objects by names it read in binary: the
// client character set is binary meanwhile, and the one in force before is put back. With the
// session's own client character set a name it cannot hold (a Chinese name on a latin1 session)
// would not be found.
//
//     CBinaryNamesSwitch names(source, binaryFlag != 0);
//     if (!names.Switched()) return 0;
//     ... SHOW CREATE ... with names read in binary ...
//     if (!names.Restore()) return 0;

#include "mysql/CSessionChange.h"
#include "mysql/CSqlConnection.h"

class CBinaryNamesSwitch : public CSessionChange {
public:
    // Switches when active; an inactive switch does nothing and counts as switched.
    CBinaryNamesSwitch(CSqlConnection& source, bool active);
};
