#pragma once
// A LOCK TABLES statement on the source connection for the length of a writer call, released by
// UNLOCK TABLES however the call ends. Whether the server granted the lock is not asked: a writer
// reads the same with or without it.
//
//     CSourceTableLock lock(source, options.LOCK_TABLES == 1, "LOCK TABLES mysql.proc READ");
//     ... read ...
//     lock.Release();

#include "mysql/CSqlConnection.h"

#include <string>

class CSourceTableLock {
public:
    // Sends the lock statement when active.
    CSourceTableLock(CSqlConnection& source, bool active, const std::string& lockStatement);
    ~CSourceTableLock();
    CSourceTableLock(const CSourceTableLock&) = delete;
    CSourceTableLock& operator=(const CSourceTableLock&) = delete;

    // UNLOCK TABLES, once, when the lock statement was sent.
    void Release();

private:
    CSqlConnection& m_source;
    bool m_pending;
};
