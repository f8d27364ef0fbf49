#pragma once
// Compressed files and archives for tests, made with zlib and the standard archiver as a user
// would make them, and the names found in a folder.

#include <set>
#include <string>
#include <vector>

namespace testsupport {

// The bytes as one gzip member.
std::string GzipBytes(const std::string& bytes);
// Packs the files into the archive with "7z a" (the type follows the archive's extension), with the
// extra switches (such as "-pPASSWORD") in front; fails the test when the archiver fails.
void PackWith7z(const std::string& archive, const std::vector<std::string>& files,
                const std::vector<std::string>& switches = {});
// The names of the entries of a folder.
std::set<std::string> NamesIn(const std::string& folder);

} // namespace testsupport
