#pragma once
// dvnsvc started as root, as the tests start it, takes the account the data folder lends before it
// loads a task (platform/DropRights.h): the folders a test hands it are given to one account alone,
// the service's account (or nobody where the system has none), which it then takes.

#include <string>
#include <vector>

namespace testsupport {

// When the test runs as root: every folder above each folder is opened for passing through (o+x),
// and each folder with everything in it is given to the service's account, or to nobody where the
// system has none. Nothing otherwise.
void GiveToServiceAccount(const std::vector<std::string>& folders);

// The argument vector that runs argv (as root) in a private mount namespace where /var/lib is the
// folder varLib and, when accountFiles is given, /etc/passwd and /etc/group are those below it
// ("etc/passwd", "etc/group"): the folder of all users, and the system's accounts, as a test makes
// them, while the system's own stay as they are.
std::vector<std::string> InPrivateVarLib(const std::string& varLib, const std::vector<std::string>& argv,
                                         const std::string& accountFiles = "");

// The fields of the line of name in an account file (passwd, group); empty when it has none.
std::vector<std::string> AccountFileLine(const std::string& file, const std::string& name);

// Whether a private mount namespace can be made here (as root, with unshare).
bool PrivateVarLibAvailable();

// What dvnsvc prints on standard error at its start on the data folder (ending in '/'): the line
// naming the account it took when the test runs as root, else nothing.
std::string ServiceAccountLine(const std::string& dataFolder);

} // namespace testsupport
