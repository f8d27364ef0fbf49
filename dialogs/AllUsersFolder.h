#pragma once
// "Work for: all users" takes effect only when this account can work in the data folder below the
// all-users base (/var/lib). When it cannot, the "Work for" page says why and what an administrator
// runs once to prepare the folder.

#include "model/AdminCommand.h"

#include <QString>

#include <string>

// Commands to type, one a line, as AdminCommandLine (model/DataFolderMend.h) writes them: every line
// but the last ending in "&&" or ";", as the next command asks, and braces around a text with ";".
QString CommandLineText(const AdminCommands& commands);

// Whether the folder or file that stops this account lies inside the data folder below
// `commonBase` (a sub-folder or file made private by another account): then the folder is there and
// what it holds is given to the group; else the folder is prepared.
bool IsBlockedInsideDataFolder(const std::string& commonBase, const std::string& blockedPath);

// Why this account cannot use the data folder of all users, and how an administrator mends that.
struct AllUsersFolderRefusal {
    QString reason;     // the folder or file that stops this account, and what the commands do
    QString commands;   // CommandLineText of the commands
    QString afterwards; // what the user does once they ran, or what they leave to do; may be empty

    bool IsEmpty() const { return reason.isEmpty(); }
    // The three as one text, a blank line apart (for a message box).
    QString Text() const;
};

// Empty when this account can use the data folder below `commonBase`; otherwise the folder or file
// that stops it and the commands that mend it for the service's group (platform/ServiceAccount.h):
// they prepare the folder and add `user` to the group (who then logs in again), or give what the
// folder holds to the group.
AllUsersFolderRefusal CheckAllUsersFolder(const std::string& commonBase, const QString& user);
