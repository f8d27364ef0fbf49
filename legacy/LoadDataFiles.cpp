#include "legacy/LoadDataFiles.h"

#include "legacy/LegacyReaders.h"
#include "legacy/RewriteInCurrentFormat.h"
#include "model/DataFileFrame.h"
#include "model/KeptDataFiles.h"
#include "model/ServerListFile.h"
#include "model/SystemOptionsFile.h"

namespace {

int LoadCurrentOrLegacy(const std::string& path, int (*current)(), int (*legacy)()) {
    std::uint32_t signature = 0;
    int result = 0;
    if (ReadDataFileSignature(path, signature))
        result = signature == kDataFileSignature ? current() : legacy();
    NoteDataFileLoad(path, result == 1);
    return result;
}

} // namespace

int LoadSystemOptions() {
    return LoadCurrentOrLegacy(SystemOptionsFilePath(), ReadSystemOptionsXml, ReadSystemOptionsLegacy);
}

int LoadServerList() {
    return LoadCurrentOrLegacy(ServerListFilePath(), ReadServerListXml, ReadServerListLegacy);
}

bool ConvertSystemOptionsFile(bool read) {
    return RewriteInCurrentFormat(SystemOptionsFilePath(), read, SaveSystemOptions, IfMissing::kCreate,
                                  LegacyOptionsWithoutPassword);
}
