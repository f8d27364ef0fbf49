#include "mysql/CSourceTableLock.h"

CSourceTableLock::CSourceTableLock(CSqlConnection& source, bool active, const std::string& lockStatement)
    : m_source(source), m_pending(active) {
    if (active)
        m_source.Query(lockStatement);
}

CSourceTableLock::~CSourceTableLock() {
    Release();
}

void CSourceTableLock::Release() {
    if (!m_pending)
        return;
    m_pending = false;
    m_source.Query("UNLOCK TABLES");
}
