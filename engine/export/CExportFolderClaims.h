#pragma once
// The names an export run gives its files in its export folder. A file that had a name when the run
// began (the run's own earlier export of that table) is replaced by the run's new file. A file that
// another run put in place since (the same table of another server exported into the same folder
// at the same time) is kept, also one put there before the claims are made: a file whose last change
// (ctime) is at or after the run's start is another run's. Such a file is kept: the run's file then takes the
// first free numbered name, claimed in one step that nothing can take meanwhile (RENAME_NOREPLACE). The moves
// of every run into one folder, in any process, take their turns (a lock on the folder), so two runs that end
// together never both find the old file and replace each other's. A run that cannot have its turn within a
// few seconds (anyone who may read the folder may keep it locked) stops asking for it and replaces nothing:
// each of its files then takes a free numbered name.

#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

class CExportFolderClaims {
public:
    // folder: the run's descriptor of the export folder, open while the object lives. paths: the
    // run's files (their last parts are their names in the folder); what the folder holds under
    // their names now, last changed before started (the run's start, platform/FileChangeClock.h),
    // is what the run may replace.
    CExportFolderClaims(int folder, const std::vector<std::string>& paths, const timespec& started);

    int Folder() const { return m_folder; }

    // Moves the whole file `temporary` (a name in the folder) to path, or, when path's name holds a
    // file that was not there at the run's start, to the first of numbered(2), numbered(3), ... that
    // is free and is not the name of another file of the run; without the turn (TurnRefused) it
    // replaces nothing. The path it took; "" with errno set when it cannot be moved (the file stays
    // under its temporary name).
    std::string Place(const std::string& temporary, const std::string& path,
                      const std::function<std::string(unsigned)>& numbered) const;

    // Whether a move found the folder's lock kept by another process, or the folder could not be
    // opened for it: from then on the run replaces no file.
    bool TurnRefused() const { return m_turnRefused; }

    // For tests: called right before each move into place, with the path the file is meant for.
    static void SetBeforePlaceHook(std::function<void(const std::string& path)> hook);
    // For tests: called when claims are made, before the folder is looked at.
    static void SetBeforeClaimsHook(std::function<void()> hook);

private:
    // What identifies a file: its device and inode, and the last change of its inode (a freed inode
    // number taken by a newer file shows a later change).
    struct SFileIdentity {
        dev_t device = 0;
        ino_t inode = 0;
        long changeSeconds = 0;
        long changeNanoseconds = 0;
        bool operator==(const SFileIdentity&) const = default;
    };
    // The identity of what name in the folder is (a link is not followed); false when nothing is.
    bool Identify(const std::string& name, SFileIdentity& identity) const;
    // Whether name holds what it held at the run's start (a file, not nothing).
    bool HeldAtStart(const std::string& name) const;

    int m_folder;
    std::map<std::string, SFileIdentity> m_atStart; // by name: what the folder held at the start
    std::vector<std::string> m_names;               // the names of the run's files
    mutable bool m_turnRefused = false;
};
