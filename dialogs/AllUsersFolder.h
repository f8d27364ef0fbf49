#pragma once
// "Work for: all users" takes effect only when this account can work in the data folder below the
// all-users base (/var/lib). When it cannot, the "Work for" page says why and what an administrator
// runs once to prepare the folder.

#include <QString>

#include <string>
#include <vector>

// Commands as one line to type: each after "sudo", joined by "&&", arguments quoted for a shell.
QString CommandLineText(const std::vector<std::vector<std::string>>& commands);

// Whether the folder or file that stops this account lies inside the data folder below
// `commonBase` (a sub-folder or file made private by another account): then the folder is there and
// what it holds is given to the group; else the folder is prepared.
bool IsBlockedInsideDataFolder(const std::string& commonBase, const std::string& blockedPath);

// Empty when this account can use the data folder below `commonBase`; otherwise what the page
// shows: the folder or file that stops it and the command line that mends it for `group` (prepares
// the folder, or gives what it holds to the group).
QString AllUsersFolderRefusal(const std::string& commonBase, const QString& group);

// The name of the primary group of the user running the program (its number when it has none).
QString CurrentUserGroup();
