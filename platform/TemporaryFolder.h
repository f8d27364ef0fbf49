#pragma once
// A private temporary folder (mode 0700, a new unique name) that is removed with everything in it
// when the object goes. Work files such as unpacked archives go here, so they never take the name
// of, overwrite or delete a file that is not theirs.
//
// The folder is made, used and removed through descriptors alone: it is made in its parent's
// descriptor, opened at once without following a link and taken only when it is the runner's own
// and private; from then on everything in it is reached through Fd(), and it is emptied through
// that descriptor and its name removed only while the name still stands for it. So an account that
// may write the parent (a member's backup folder) and renames the folder or puts a link in its
// place sends nothing elsewhere: whatever a path to the folder names meanwhile, the work stays in
// the folder that was made.
//
// The folder's name is the prefix, the id of the process that made it, '-' and six random
// characters; the process holds a lock on the folder for as long as it uses it. A folder of that
// form that a killed process left behind is abandoned: its owner process is gone and nobody holds
// its lock. Creating a folder in a parent first removes the abandoned folders of the same prefix
// there that belong to this user; nothing else is ever touched.

#include <functional>
#include <string>
#include <vector>

namespace platform {

class TemporaryFolder {
public:
    TemporaryFolder() = default;
    ~TemporaryFolder() { Remove(); }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Makes the folder inside the first of the parent folders where that works ("" stands for the
    // system's temporary folder), each parent reached as platform/TrustedPath.h says; any folder
    // made before is removed first. False when none worked.
    bool Create(const std::vector<std::string>& parents, const std::string& prefix);
    // Makes the folder in the parent folder (a descriptor), shown as parentPath (ending in '/').
    // False (errno set) when it cannot be made.
    bool CreateIn(int parent, const std::string& parentPath, const std::string& prefix);
    // The folder's path as it was made, ending in '/', for messages (what it names may change);
    // empty when there is none.
    const std::string& Folder() const { return m_folder; }
    // The folder's own name in its parent.
    const std::string& Name() const { return m_name; }
    // The folder, open for reading; -1 when there is none.
    int Fd() const { return m_fd; }
    // The parent folder, open; -1 when there is none.
    int ParentFd() const { return m_parent; }
    // Removes the folder and everything in it (links are removed, never followed).
    void Remove();

    // Removes the abandoned folders of the prefix in the parent; the count removed.
    static int RemoveAbandoned(const std::string& parent, const std::string& prefix);
    static int RemoveAbandonedIn(int parent, const std::string& prefix);

    // Called with the folder's path each time a folder has been made, before it is used (tests
    // play another account there); empty to call nothing.
    static void SetMadeHook(std::function<void(const std::string& folder)> hook);

private:
    std::string m_folder;
    std::string m_name;
    int m_parent = -1;
    int m_fd = -1; // the folder, locked while it is in use
};

} // namespace platform
