#include "mysql/CResultsCharsetSwitch.h"

#include "mysql/DumpCharset.h"

CResultsCharsetSwitch::CResultsCharsetSwitch(CSqlConnection& source, bool active, const std::string& charset)
    : m_source(source), m_switched(!active || SwitchResultsCharset(source, charset)),
      m_pending(active && m_switched) {}

CResultsCharsetSwitch::~CResultsCharsetSwitch() {
    Restore();
}

bool CResultsCharsetSwitch::Restore() {
    if (!m_pending)
        return true;
    m_pending = false;
    return RestoreResultsCharset(m_source);
}
