#pragma once
// A private temporary folder (mode 0700, a new unique name) that is removed with everything in it
// when the object goes. Work files such as unpacked archives go here, so they never take the name
// of, overwrite or delete a file that is not theirs.
//
// The folder's name is the prefix, the id of the process that made it, '-' and six random
// characters; the process holds a lock on the folder for as long as it uses it. A folder of that
// form that a killed process left behind is abandoned: its owner process is gone and nobody holds
// its lock. Creating a folder in a parent first removes the abandoned folders of the same prefix
// there that belong to this user; nothing else is ever touched.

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
    // system's temporary folder); any folder made before is removed first. False when none worked.
    bool Create(const std::vector<std::string>& parents, const std::string& prefix);
    // The folder, ending in '/'; empty when there is none.
    const std::string& Folder() const { return m_folder; }
    // Removes the folder and everything in it (links are removed, never followed).
    void Remove();

    // Removes the abandoned folders of the prefix in the parent; the count removed.
    static int RemoveAbandoned(const std::string& parent, const std::string& prefix);

private:
    std::string m_folder;
    int m_lock = -1; // the folder opened and locked while it is in use
};

} // namespace platform
