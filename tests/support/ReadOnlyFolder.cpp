/*
 * Bind-mounts the folder onto itself and remounts that mount read-only, then gives each writable
 * sub-folder a bind mount of its own, remounted with no flags, on top. If any step fails, every
 * mount made so far is undone and Mounted() stays false. Unmount removes the sub-folder mounts in
 * reverse order before the folder's own.
 */
#include "support/ReadOnlyFolder.h"

#include <sys/mount.h>

#include <utility>

namespace testsupport {

namespace {

// Mounts the folder onto itself with the flags (MS_RDONLY or none); true when it is so.
bool MountOntoItself(const std::string& folder, unsigned long flags) {
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0)
        return false;
    // A bind mount is created without the flags, so a second call remounts it with them; if that
    // call fails, the bind is detached so no half-done mount is left.
    if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | flags, nullptr) == 0)
        return true;
    ::umount2(folder.c_str(), MNT_DETACH);
    return false;
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(const std::string& folder, const std::vector<std::string>& writable)
    : m_folder(folder) {
    if (!MountOntoItself(m_folder, MS_RDONLY))
        return;
    m_mounted = true;
    for (const std::string& sub : writable) {
        const std::string path = m_folder + "/" + sub;
        if (!MountOntoItself(path, 0)) {
            Unmount();
            return;
        }
        m_writable.push_back(path);
    }
}

ReadOnlyFolder::~ReadOnlyFolder() {
    Unmount();
}

void ReadOnlyFolder::Unmount() {
    // Reverse order lets each mount go before any mount it sits on; MNT_DETACH takes a mount away
    // even while something still uses it.
    for (auto sub = m_writable.rbegin(); sub != m_writable.rend(); ++sub)
        ::umount2(sub->c_str(), MNT_DETACH);
    m_writable.clear();
    // exchange makes a second Unmount, such as the destructor's after a failed constructor, leave
    // the folder alone.
    if (std::exchange(m_mounted, false))
        ::umount2(m_folder.c_str(), MNT_DETACH);
}

} // namespace testsupport
