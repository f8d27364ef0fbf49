#pragma once
// A folder on a file system of its own with little room (a tmpfs of the given size), to make a
// write fail with "No space left on device". Mounting needs root; without it the folder is not
// mounted and Mounted() says so, for the test to skip with that reason.

#include "support/TempFolder.h"

#include <cstddef>
#include <string>

namespace testsupport {

class SmallFilesystem {
public:
    explicit SmallFilesystem(std::size_t bytes);
    ~SmallFilesystem();
    SmallFilesystem(const SmallFilesystem&) = delete;
    SmallFilesystem& operator=(const SmallFilesystem&) = delete;

    bool Mounted() const { return m_mounted; }
    // The folder, ending in "/".
    const std::string& Folder() const { return m_folder; }

private:
    TempFolder m_base;
    std::string m_folder;
    bool m_mounted = false;
};

// Bytes that hardly compress: 180 KB of them and their compressed form do not both fit in 256 KB.
std::string IncompressibleBytes(std::size_t count);

} // namespace testsupport
