#include "engine/RefusedLinks.h"

#include "platform/FolderBelow.h"
#include "platform/TrustedPath.h"

std::string RefusedLinkLine(const std::string& link) {
    return "Refused to go through the link " + link + ": another account owns it or may replace it!";
}

std::string RefusedLinkOnTheWayTo(const std::string& path) {
    std::string name, refusedLink;
    const platform::FolderHandle folder(platform::OpenTrustedFolderOf(path, name, refusedLink));
    return refusedLink;
}

std::string RefusedLinkToFile(const std::string& path) {
    std::string refusedLink;
    const platform::FolderHandle file(platform::OpenTrustedFile(path, refusedLink));
    return refusedLink;
}
