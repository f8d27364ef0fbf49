#pragma once
// A folder made read-only as a read-only mount makes it: every write, creation, rename and removal
// in it fails with "Read-only file system", for root too (permissions would not stop root). The
// folder is mounted onto itself read-only for the object's life; the sub-folders named writable
// stay writable (each mounted onto itself again, read-write), as a folder of mode 500 with
// sub-folders of its owner's is for its owner. Mounting needs root; without it the folder stays
// writable and Mounted() says so, for the test to skip with that reason.

#include <string>
#include <vector>

namespace testsupport {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string& folder, const std::vector<std::string>& writable = {});
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool Mounted() const { return m_mounted; }

private:
    void Unmount();

    std::string m_folder;
    std::vector<std::string> m_writable; // the sub-folders mounted read-write, in mount order
    bool m_mounted = false;
};

} // namespace testsupport
