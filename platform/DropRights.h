#pragma once
// Giving up root's rights for good: the process (every thread of it) goes on as another account.

#include "platform/FolderAccount.h"

namespace platform {

// The account "nobody" and its group (65534 each when the system does not name them).
Account NobodyAccount();

// Drops every supplementary group and takes the account's group and user as real, effective and
// saved ids, so root's rights cannot be taken back. False (errno set) when any step fails or root's
// user can still be taken afterwards.
bool DropRightsTo(const Account& account);

} // namespace platform
