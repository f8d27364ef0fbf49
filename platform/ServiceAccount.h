#pragma once
// The system account and group of the service: the system unit runs dvnsvc as them, the all-users
// data folder belongs to the group (its members share it), and a runner started as root takes this
// account before it loads a task. Installing makes both.

namespace platform {

inline constexpr char kServiceAccountName[] = "dvnsvc";

} // namespace platform
