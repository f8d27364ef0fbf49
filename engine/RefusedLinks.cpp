/*
 * Thin wrappers over the openers of platform/TrustedPath.h that turn a refused link or a movable
 * level into the words of a refusal.
 */
#include "engine/RefusedLinks.h"

#include "platform/FolderBelow.h"
#include "platform/TrustedPath.h"

#include <cerrno>
#include <cstring>

std::string RefusedLinkLine(const std::string& link) {
    return "Refused to go through the link " + link + ": another account owns it or may replace it!";
}

std::string RefusedLinkOnTheWayTo(const std::string& path) {
    std::string name, refusedLink;
    // The handle lives only to close the folder again; the refused link is the single result kept.
    const platform::FolderHandle folder(platform::OpenTrustedFolderOf(path, name, refusedLink));
    return refusedLink;
}

std::string RefusedLinkToFile(const std::string& path) {
    std::string refusedLink;
    const platform::FolderHandle file(platform::OpenTrustedFile(path, refusedLink));
    return refusedLink;
}

int OpenUnmovableFolderOrProblem(const std::string& folder, std::string& problem) {
    std::string refusedLink, movable;
    const int opened = platform::OpenUnmovableFolder(folder, refusedLink, movable);
    // A refused link is reported ahead of a movable level when both are set.
    if (!refusedLink.empty())
        problem = RefusedLinkLine(refusedLink);
    else if (!movable.empty())
        problem = movable + " may be moved or replaced by other accounts; the data folder is never reached "
                            "through it";
    return opened;
}

std::string MovableLevelProblem(const std::string& folder, struct stat* reached) {
    std::string problem;
    const platform::FolderHandle opened(OpenUnmovableFolderOrProblem(folder, problem));
    if (!problem.empty())
        return problem;
    // errno still holds the failed open or fstat here; reached is filled only when the caller
    // passed one.
    if (!opened.IsOpen() || (reached && ::fstat(opened.Fd(), reached) != 0))
        return folder + ": " + std::strerror(errno);
    return "";
}
