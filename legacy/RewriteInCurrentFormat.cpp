/*
 * Rewrites a loaded data file in the current frame, after keeping the older file aside.
 */
#include "legacy/RewriteInCurrentFormat.h"

#include "model/DataFileFrame.h"

#include <filesystem>

bool RewriteInCurrentFormat(const std::string& path, bool read, const std::function<int()>& save,
                            IfMissing ifMissing, const KeptForm& keptForm) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return !ec && ifMissing == IfMissing::kCreate && save() == 1;
    std::uint32_t signature = 0;
    if (!read || !ReadDataFileSignature(path, signature) || signature == kDataFileSignature)
        return false;
    // save runs only when the copy was kept.
    return KeepOlderFileAside(path, keptForm) && save() == 1;
}
