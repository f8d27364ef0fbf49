/*
 * Checks the entry without following a link and unlinks it only when fstatat reports a regular
 * file.
 */
#include "platform/RemoveRegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool RemoveRegularFileAt(int folder, const std::string& name) {
    struct stat st {};
    return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
           ::unlinkat(folder, name.c_str(), 0) == 0;
}
