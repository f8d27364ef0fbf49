#include "legacy/LoadDataFiles.h"

#include "legacy/LegacyReaders.h"
#include "legacy/RewriteInCurrentFormat.h"
#include "model/DataFileFrame.h"
#include "model/ServerListFile.h"
#include "model/SystemOptionsFile.h"

namespace {

int LoadCurrentOrLegacy(const std::string& path, int (*current)(), int (*legacy)()) {
    std::uint32_t signature = 0;
    if (!ReadDataFileSignature(path, signature))
        return 0;
    return signature == kDataFileSignature ? current() : legacy();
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
