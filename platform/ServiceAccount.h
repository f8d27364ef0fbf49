#pragma once
// The system account and group of the service: the system unit runs dvnsvc as them, the all-users
// data folder belongs to the group (its members share it), and a runner started as root takes this
// account before it loads a task. Installing makes both. Whether an account is the service's is
// asked here alone.

#include <optional>
#include <string>
#include <sys/types.h>

namespace platform {

inline constexpr char kServiceAccountName[] = "dvnsvc";

struct Account {
    uid_t uid = 0;
    gid_t gid = 0;
};

// The service's account of the system: the user of that name with the group of that name (else the
// user's own group); none when the system has no such user.
std::optional<Account> ServiceAccountOfSystem();

// True when uid is the service's account of the system.
bool IsServiceAccount(uid_t uid);

// True when the system has the service's group, the one the folder of all users is shared with.
bool ServiceGroupExists();

// An account in the words every message uses: "dvnsvc (uid 998, gid 998)", "ann (uid 1000, gid
// 1000)", "(uid 40005, gid 100)" for a uid the system does not name.
std::string AccountWords(const Account& account);
// The account this process works as (its effective user and group), in those words.
std::string ProcessAccountWords();

} // namespace platform
