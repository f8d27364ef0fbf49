/*
 * Mounts a tmpfs of the given size on a folder inside a temp folder and detaches it on
 * destruction. It also makes filler bytes that barely compress.
 */
#include "support/SmallFilesystem.h"

#include <sys/mount.h>
#include <sys/stat.h>

namespace testsupport {

SmallFilesystem::SmallFilesystem(std::size_t bytes) : m_folder(m_base.File("small") + "/") {
    ::mkdir(m_folder.c_str(), 0700);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    // A failed mount, as when not root, leaves a plain directory and m_mounted false.
    m_mounted = ::mount("tmpfs", m_folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

SmallFilesystem::~SmallFilesystem() {
    if (m_mounted)
        ::umount2(m_folder.c_str(), MNT_DETACH);
}

std::string IncompressibleBytes(std::size_t count) {
    std::string bytes;
    bytes.reserve(count);
    // A linear congruential step; taking the state's bits from 16 upward gives bytes with little
    // repetition.
    for (unsigned x = 12345; bytes.size() < count; x = x * 1103515245u + 12345u)
        bytes += static_cast<char>(x >> 16);
    return bytes;
}

} // namespace testsupport
