/*
 * Caches, per task-list row, the source the row was last written from, along with the display
 * settings in force. A settings change clears every entry, so each row is reported as changed
 * once. Forget and ForgetFrom drop single rows or a tail of rows when the caller writes or removes
 * them by other means.
 */
#include "app/ShownTaskRows.h"

#include <cstddef>

void ShownTaskRows::SetSettings(const STaskRowSettings& settings) {
    // Equal settings keep the cache, so a refresh with unchanged settings costs nothing here.
    if (settings == m_settings)
        return;
    m_settings = settings;
    for (std::optional<STaskRowSource>& row : m_rows)
        row.reset();
}

bool ShownTaskRows::TakeIfChanged(int index, const STaskRowSource& source) {
    if (index < 0)
        return false;
    const auto at = static_cast<std::size_t>(index);
    // The cache grows on demand with empty entries, so rows may be offered in any order.
    if (at >= m_rows.size())
        m_rows.resize(at + 1);
    // An empty entry never equals a source, so a new or forgotten row is always reported once.
    if (m_rows[at] == source)
        return false;
    m_rows[at] = source;
    return true;
}

void ShownTaskRows::Forget(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < m_rows.size())
        m_rows[static_cast<std::size_t>(index)].reset();
}

void ShownTaskRows::ForgetFrom(int index) {
    // Only shrinks. An index at or past the end changes nothing, and a negative index is ignored.
    if (index >= 0 && static_cast<std::size_t>(index) < m_rows.size())
        m_rows.resize(static_cast<std::size_t>(index));
}
