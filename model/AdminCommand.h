#pragma once
// A command an administrator runs as root, one of several typed as one chain (model/AppFolders.h,
// model/DataFolderMend.h AdminCommandLine).

#include <string>
#include <vector>

struct AdminCommand {
    std::vector<std::string> argv;
    // True: it runs only when the command before it ran and ended well (a shell's "&&"); false: it
    // runs whatever the commands before it did (";"), so that it ends what they began.
    bool onlyAfterSuccess = true;

    bool operator==(const AdminCommand&) const = default;
};

using AdminCommands = std::vector<AdminCommand>;
