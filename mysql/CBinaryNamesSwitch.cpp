#include "mysql/CBinaryNamesSwitch.h"

CBinaryNamesSwitch::CBinaryNamesSwitch(CSqlConnection& source, bool active)
    : m_source(source),
      m_switched(!active || source.Query("SET @dorvane_saved_client = @@SESSION.character_set_client, "
                                         "SESSION character_set_client = binary")),
      m_pending(active && m_switched) {}

CBinaryNamesSwitch::~CBinaryNamesSwitch() {
    Restore();
}

bool CBinaryNamesSwitch::Restore() {
    if (!m_pending)
        return true;
    m_pending = false;
    return m_source.Query("SET SESSION character_set_client = @dorvane_saved_client");
}
