#pragma once
// Accounts and a group the test machine does not have: root's tests make files and run programs as
// them (setpriv), so that no real account's rights are at stake.

#include <sys/types.h>

inline constexpr uid_t kMember = 40005;
inline constexpr uid_t kOtherMember = 40006;
inline constexpr gid_t kTeam = 40008; // anyone may be in a group the system does not know
