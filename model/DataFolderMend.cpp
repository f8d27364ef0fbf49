/*
 * Turns administrator commands into one line to type and chooses which commands mend a data
 * folder. MendDataFolderCommands first recovers the base the folder lies below (BaseOf), then
 * picks sharing or preparing by whether the blocked path lies inside the folder.
 * AllUsersFolderAdvice wraps the line that AdminCommandLine builds in advice text, or asks for the
 * service's account first when its group is missing.
 */
#include "model/DataFolderMend.h"

#include "model/AppFolders.h"
#include "platform/ServiceAccount.h"

#include <algorithm>
#include <string_view>

namespace {

// A non-empty word made only of the plain characters is returned as it stands. Any other word is
// put in single quotes, and each quote inside becomes '\'' (close, escaped quote, reopen), so
// "it's" becomes 'it'\''s'. An empty word becomes '' and so still counts as an argument.
std::string ShellQuoted(const std::string& word) {
    constexpr std::string_view kPlain =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./=:+,@%";
    if (!word.empty() && std::all_of(word.begin(), word.end(),
                                     [&](char c) { return kPlain.find(c) != std::string_view::npos; }))
        return word;
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The base the data folder lies three levels below; empty when it is of another form.
std::string BaseOf(const std::string& dataFolder) {
    // The levels are DataFolderBelow("/") without its leading '/'. Cutting them off yields a
    // candidate base, and rebuilding the folder from it must give dataFolder exactly.
    const std::string below = DataFolderBelow("/");
    const std::string levels = below.substr(1); // "Vantorel Software/MySQL/Dorvane/"
    if (dataFolder.size() <= levels.size() || !dataFolder.ends_with(levels))
        return {};
    const std::string base = dataFolder.substr(0, dataFolder.size() - levels.size());
    return DataFolderBelow(base) == dataFolder ? base : std::string();
}

} // namespace

// A joint goes only before the second and later commands, so the first command's onlyAfterSuccess
// is never read. For A, then B after success, then C: "sudo A && sudo B ; sudo C", braced because
// of the ';'.
std::string AdminCommandLine(const AdminCommands& commands, std::string_view afterJoint) {
    std::string line;
    bool grouped = false;
    for (const AdminCommand& command : commands) {
        if (!line.empty()) {
            line += command.onlyAfterSuccess ? " &&" : " ;";
            line += afterJoint;
            // Once any joint is ';', the whole line is braced.
            grouped = grouped || !command.onlyAfterSuccess;
        }
        line += "sudo";
        for (const std::string& word : command.argv)
            line += " " + ShellQuoted(word);
    }
    return grouped ? "{ " + line + " ; }" : line;
}

bool IsInsideDataFolder(const std::string& dataFolder, const std::string& path) {
    // Plain prefix test; it relies on dataFolder ending in '/'. Being strictly longer keeps the
    // folder itself out.
    return path.size() > dataFolder.size() && path.starts_with(dataFolder);
}

AdminCommands MendDataFolderCommands(const std::string& dataFolder, const std::string& blockedPath,
                                     const std::string& group) {
    const std::string base = BaseOf(dataFolder);
    // A folder of another form gets no commands.
    if (base.empty())
        return {};
    return IsInsideDataFolder(dataFolder, blockedPath) ? ShareDataFolderCommands(base, group)
                                                       : PrepareDataFolderCommands(base, group);
}

std::string AllUsersFolderAdvice(const AdminCommands& commands, bool serviceGroupExists) {
    const std::string group = platform::kServiceAccountName;
    // Without the group, no commands are offered at all.
    if (!serviceGroupExists)
        return "The system has no group " + group +
               ": an administrator installs the service's account first (sudo systemd-sysusers once Dorvane "
               "is installed; see docs/service.md), and the next start names the commands that give the "
               "folder to that group.";
    return "An administrator gives the folder to the service's group " + group +
           " (what another account made there is left as it is and named) with: " +
           AdminCommandLine(commands);
}
