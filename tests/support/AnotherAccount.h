#pragma once
// Another account on the machine, as the tests (which run as root) play it: a bare uid that owns
// folders and links. What that account could do in a folder it owns (rename an entry, put a link
// in its place) the tests do as root and give the result to the uid.

#include <functional>
#include <string>
#include <sys/types.h>

namespace testsupport {

// The member: an account that is not root.
inline constexpr uid_t kMember = 40001;

// Makes the folder (with those above it) and gives it to the member.
std::string MembersFolder(const std::string& path);

// Makes the folder (with those above it) and gives it the owner, group and mode; its path with a final
// '/'.
std::string OwnedFolder(const std::string& path, uid_t owner, gid_t group, mode_t mode);

// Writes the file with "a file" and gives it the owner, group and mode; its path.
std::string OwnedFile(const std::string& path, uid_t owner, gid_t group, mode_t mode);

// Makes a folder of root's that no one else may enter, holding the file with "root's own file".
std::string RootsFolder(const std::string& path, const std::string& file);

// Puts a link of the member's to target in place of the entry path (as the member may in a folder
// of its own); what was there is kept aside under moved.
void SwapForMembersLink(const std::string& path, const std::string& moved, const std::string& target);

// Gives up root in this process (a child the test forked) for the account uid with the group gid
// alone; false when it could not.
bool BecomeAccount(uid_t uid, gid_t gid);

// What act answers when run as the throwaway account uid with the group gid alone (a child process
// that drops root, with a user's usual umask); "the child failed" when it could not be run.
std::string AsAccount(uid_t uid, gid_t gid, const std::function<std::string()>& act);

// The line that refuses a run for the link.
std::string RefusedLinkText(const std::string& link);

// Calls the hook each time the program has made a private folder (platform/TemporaryFolder.h),
// for as long as the object lives.
class WhenAFolderIsMade {
public:
    explicit WhenAFolderIsMade(std::function<void(const std::string& folder)> hook);
    ~WhenAFolderIsMade();
    WhenAFolderIsMade(const WhenAFolderIsMade&) = delete;
    WhenAFolderIsMade& operator=(const WhenAFolderIsMade&) = delete;
};

} // namespace testsupport
