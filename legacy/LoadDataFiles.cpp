/*
 * Loads the options and the server list at start-up. LoadCurrentOrLegacy reads a file's signature,
 * runs the current or the older reader to match, and notes whether the load gave 1.
 */
#include "legacy/LoadDataFiles.h"

#include "legacy/LegacyReaders.h"
#include "legacy/RewriteInCurrentFormat.h"
#include "model/DataFileFrame.h"
#include "model/Globals.h"
#include "model/KeptDataFiles.h"
#include "model/ServerListFile.h"
#include "model/SystemOptionRules.h"
#include "model/SystemOptionsFile.h"

namespace {

int LoadCurrentOrLegacy(const std::string& path, int (*current)(), int (*legacy)()) {
    std::uint32_t signature = 0;
    int result = 0;
    // When the signature cannot be read, no reader runs and result stays 0, so the load is noted
    // as not read.
    if (ReadDataFileSignature(path, signature))
        result = signature == kDataFileSignature ? current() : legacy();
    NoteDataFileLoad(path, result == 1);
    return result;
}

} // namespace

int LoadSystemOptions() {
    const int result =
        LoadCurrentOrLegacy(SystemOptionsFilePath(), ReadSystemOptionsXml, ReadSystemOptionsLegacy);
    // Only after a successful read are the options passed through TakeLoadedOptions and set again;
    // a failed load leaves them as they were.
    if (result == 1) {
        SSystemOptions options = GetSystemOptions();
        TakeLoadedOptions(options);
        SetSystemOptions(options);
    }
    return result;
}

int LoadServerList() {
    return LoadCurrentOrLegacy(ServerListFilePath(), ReadServerListXml, ReadServerListLegacy);
}

bool ConvertSystemOptionsFile(bool read) {
    return RewriteInCurrentFormat(SystemOptionsFilePath(), read, SaveSystemOptions, IfMissing::kCreate,
                                  LegacyOptionsWithoutPassword);
}
