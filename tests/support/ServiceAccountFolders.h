#pragma once
// dvnsvc started as root, as the tests start it, takes the service account before it loads a task
// (platform/DropRights.h): the folders a test hands it must be that account's, as an administrator
// makes them.

#include <string>
#include <vector>

namespace testsupport {

// When the test runs as root: every folder above each folder is opened for passing through (o+x),
// and each folder with everything in it is given to the account root's dvnsvc takes for it. Nothing
// otherwise.
void GiveToServiceAccount(const std::vector<std::string>& folders);

// What dvnsvc prints on standard error at its start on the data folder (ending in '/'): the line
// naming the account it took when the test runs as root, else nothing.
std::string ServiceAccountLine(const std::string& dataFolder);

} // namespace testsupport
