#pragma once
// Each account's "Work for" choice: whether it works for all users (the data folder below the
// all-users base) or for itself (below its own base). The choice lies in the account's own
// configuration folder (GetUserConfigFolder) as "allusers.dat": 4 bytes, the little-endian
// WORK_FOR_USER value (1 all users, 0 only the current user).
//
// Only the account itself decides where it works: the file is read only from a folder that
// belongs to the account (its effective user) and that no other account may write, only as a
// regular file of the account's that no other account may write, through the folder's descriptor,
// never through a link and never waiting on a FIFO or a device. Anything else counts as no choice.
// A file of that name in the shared all-users folder, where an earlier version kept the choice,
// decides nothing.

#include <cstdint>
#include <string>

// configFolder (ending in '/') + "allusers.dat".
std::string WorkForChoiceFileIn(const std::string& configFolder);

// The account's choice in configFolder; 0 when there is none, the file is not exactly 4 bytes (a task
// list saved over it, say) or it is not one the account alone can have written (see above).
std::int32_t ReadWorkForChoice(const std::string& configFolder);

// Writes the choice into configFolder, replaced whole and readable by the account alone (0600); the
// folder's missing levels are made. False when it cannot be written, also when the folder is not
// one the account alone may write (a choice there would not be read).
bool WriteWorkForChoice(const std::string& configFolder, std::int32_t workForUser);
