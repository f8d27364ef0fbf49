#pragma once
// Access lists as setfacl writes them: the bytes the kernel keeps in "system.posix_acl_access" and
// "system.posix_acl_default".

#include <string>
#include <sys/types.h>

namespace testsupport {

// Lets the account read, write and enter the folder by an access-list entry (setfacl -m u:UID:rwx),
// or, with defaultList, what is made in it from now on (setfacl -d -m u:UID:rwx); the folder's own
// modes stay as they are. False where the file system keeps no access lists.
bool LetAccountWrite(const std::string& folder, uid_t uid, bool defaultList = false);

} // namespace testsupport
