#include "legacy/ByteReader.h"
#include "legacy/LegacyFormats.h"
#include "legacy/LegacyReaders.h"
#include "model/Globals.h"
#include "model/LoginPasswordHash.h"
#include "model/SystemOptionsElements.h"
#include "model/SystemOptionsFile.h"

namespace {

// The older file kept the login password only scrambled; from its reading on, only its salted hash
// is held. Should no hash be made, the value read stays, and the first login replaces it as it
// replaces every older plain value.
std::string HashedLoginPassword(const std::string& password) {
    const std::string hashed = HashLoginPassword(password);
    return hashed.empty() ? password : hashed;
}

} // namespace

int ReadSystemOptionsLegacy() {
    ByteReader in;
    if (!in.Load(SystemOptionsFilePath(), kSystemOptionsFile) || in.U32() != kLegacyOptions)
        return 0;
    const std::int64_t left = in.BudgetLeft();
    SSystemOptions options = GetSystemOptions();
    options.USERNAME = in.Text(kLegacyKeyB);
    const std::string password = in.Text(kLegacyKeyB);
    options.RUN_BY_START = in.Byte();
    options.VIRTUAL_KEY_CODE = in.U16();
    options.MODIFIERS = in.U16();
    options.DATE_FORMAT = in.Byte();
    options.TIME_FORMAT = in.Byte();
    options.TIP_INDEX = in.I32();
    options.TIP_START_UP = in.Byte();
    options.BACKUP_FOLDER = in.Text(kLegacyKeyB);
    options.DISABLE_SHUTDOWN = in.Byte();
    options.LOG_SIZE = in.Byte();
    options.LOG_MAX_SIZE = in.I32();
    options.NOT_ASK_AUTO_RUN = in.Byte();
    options.DISPLAY_TASK_PERCENTAGE = in.Byte();
    options.EMAIL_SCRIPT_URL = in.Text(kLegacyKeyB);
    in.ChargeSince(left, ElementsOfRecord(options));
    if (in.Failed())
        return 0;
    options.PASSWORD = HashedLoginPassword(password);
    SetSystemOptions(options);
    return 1;
}

std::optional<std::string> LegacyOptionsWithoutPassword(const std::string& bytes) {
    ByteReader in(bytes);
    if (in.U32() != kLegacyOptions)
        return std::nullopt;
    in.Text(kLegacyKeyB);
    const std::size_t passwordStart = in.Position();
    in.Text(kLegacyKeyB);
    if (in.Failed())
        return std::nullopt;
    const std::string emptyText(4, '\0'); // a text of length 0
    return bytes.substr(0, passwordStart) + emptyText + bytes.substr(in.Position());
}
