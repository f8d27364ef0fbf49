#include "platform/RemoveRegularFile.h"

#include <sys/stat.h>
#include <unistd.h>

bool RemoveRegularFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0;
}
