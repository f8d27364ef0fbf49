#pragma once
// A change of a connection's session for a while, undone however the writer that made it ends: the
// change is made with the object (when active) and undone once, by Restore or when the object
// goes. The writers' switches of character sets and their locks on the source are made this way.

#include <functional>

class CSessionChange {
public:
    using Step = std::function<bool()>; // true when the server took it

    // Makes the change when active; an inactive change does nothing and counts as made.
    CSessionChange(bool active, const Step& change, Step undo);
    // Undoes a change not undone yet (its outcome then goes unreported).
    ~CSessionChange();
    CSessionChange(const CSessionChange&) = delete;
    CSessionChange& operator=(const CSessionChange&) = delete;

    // False when the server refused the change.
    bool Switched() const { return m_switched; }
    // Undoes the change; true when that worked, or there was nothing to undo.
    bool Restore();

private:
    Step m_undo;
    bool m_switched;
    bool m_pending; // made and not undone yet
};
