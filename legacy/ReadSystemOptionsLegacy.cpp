#include "legacy/ByteReader.h"
#include "legacy/LegacyFormats.h"
#include "legacy/LegacyReaders.h"
#include "model/Globals.h"
#include "model/SystemOptionsFile.h"

int ReadSystemOptionsLegacy() {
    ByteReader in;
    if (!in.Load(SystemOptionsFilePath()) || in.U32() != kLegacyOptions)
        return 0;
    SSystemOptions options = GetSystemOptions();
    options.USERNAME = in.Text(kLegacyKeyB);
    options.PASSWORD = in.Text(kLegacyKeyB);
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
    if (in.Failed())
        return 0;
    SetSystemOptions(options);
    return 1;
}
