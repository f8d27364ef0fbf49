#pragma once
// A LOCK TABLES statement on the source connection for a while, released by UNLOCK TABLES however
// the writer call ends (Restore, or when the object goes). Whether the server granted the lock is
// not asked: a writer reads the same with or without it.
//
//     CSourceTableLock lock(source, options.LOCK_TABLES == 1, "LOCK TABLES mysql.proc READ");
//     ... read ...
//     lock.Restore();

#include "mysql/CSessionChange.h"
#include "mysql/CSqlConnection.h"

#include <string>

class CSourceTableLock : public CSessionChange {
public:
    // Sends the lock statement when active.
    CSourceTableLock(CSqlConnection& source, bool active, const std::string& lockStatement);
};
