#pragma once
// A folder made read-only as a read-only mount makes it: every write, creation, rename and removal
// in it fails with "Read-only file system", for root too (permissions would not stop root). The
// folder is mounted onto itself read-only for the object's life. Mounting needs root; without it the
// folder stays writable and Mounted() says so, for the test to skip with that reason.

#include <string>

namespace testsupport {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool Mounted() const { return m_mounted; }

private:
    std::string m_folder;
    bool m_mounted = false;
};

} // namespace testsupport
