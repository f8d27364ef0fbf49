#pragma once
// A stored routine or event as the source showed it (SHOW CREATE): read first, while the source
// holds its lock on the system table, and written after the lock is released, so that a
// destination connection on the same server is never kept waiting for that lock by the writer
// itself.

#include "mysql/CSqlResult.h"

#include <memory>
#include <string>

struct SShownObject {
    std::string name;
    std::unique_ptr<CSqlResult> create; // the stored SHOW CREATE result
};
