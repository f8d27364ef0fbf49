#pragma once
// What each row of the task list shows: the task source and the display settings it was last
// written from. The refresh tick asks it which rows a task changed since, so a thousand waiting
// tasks cost no row texts, no repaint and no command update while none of them changes. A plain
// rule, tested apart from any window.

#include "model/STaskListRow.h"

#include <optional>
#include <vector>

class ShownTaskRows {
public:
    // The settings of this refresh; when they differ from the last ones, every row is due.
    void SetSettings(const STaskRowSettings& settings);
    const STaskRowSettings& Settings() const { return m_settings; }

    // True when row index does not show `source` with the settings yet (it is then taken as shown
    // from here on, so the caller writes it).
    bool TakeIfChanged(int index, const STaskRowSource& source);

    // The row was written from something else: due at the next refresh.
    void Forget(int index);
    // The rows from index on are gone (all of them for 0).
    void ForgetFrom(int index);

private:
    std::vector<std::optional<STaskRowSource>> m_rows;
    STaskRowSettings m_settings;
};
