/*
 * Decides whether a data file may be replaced, keeping a copy of it first unless it is missing or
 * already in the current frame.
 */
#include "legacy/KeepOlderFileAside.h"

#include "model/DataFileFrame.h"
#include "model/KeepCopyBeside.h"

#include <cstdint>
#include <filesystem>

bool KeepOlderFileAside(const std::string& path, const KeptForm& keptForm) {
    std::error_code error;
    // A missing file needs no copy, but an error while checking for it gives false.
    if (!std::filesystem::exists(path, error))
        return !error;
    std::uint32_t signature = 0;
    if (!ReadDataFileSignature(path, signature))
        return false;
    if (signature == kDataFileSignature)
        return true;
    std::string bytes;
    if (!ReadDataFileBytes(path, bytes))
        return false;
    const std::optional<std::string> kept = keptForm ? keptForm(bytes) : bytes;
    if (!kept)
        return false;
    return KeepCopyBeside(path, *kept);
}
