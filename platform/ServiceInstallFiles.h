#pragma once
// What installing puts in place for the service runner dvnsvc: its systemd unit "dvnsvc.service"
// and the sysusers.d entry of its system account. The build writes them for `cmake --install`
// (service/main/dvnsvc-install-files.cpp), and the desktop program's service command installs the
// same unit.
//
// The system unit runs the tasks of all users as the service account (platform/ServiceAccount.h),
// never as root; the user unit runs a user's own tasks as that user. Both start dvnsvc again after
// a crash or a kill, a few times at most, and never after it refused to run (a data folder or task
// list it cannot use, a wrong command line, another runner holding the folder): starting again
// would not mend those.

#include <string>

namespace platform {

enum class ServiceUnitScope { System, User };

// The unit's text for a service that runs `program` (a full path; quoted for systemd as needed).
std::string ServiceUnitText(const std::string& program, ServiceUnitScope scope);

// The name of the sysusers.d entry ("dvnsvc.conf") and its text: a system user and a group of
// the service account's name, without a login shell, with "/" as home.
std::string ServiceAccountEntryName();
std::string ServiceAccountEntryText();

} // namespace platform
