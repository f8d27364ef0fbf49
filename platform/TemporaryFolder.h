#pragma once
// A private temporary folder (mode 0700, a new unique name) that is removed with everything in it
// when the object goes. Work files such as unpacked archives go here, so they never take the name
// of, overwrite or delete a file that is not theirs.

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

private:
    std::string m_folder;
};

} // namespace platform
