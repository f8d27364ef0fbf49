#include "wizard/backup/OptionsViewText.h"

namespace {

constexpr const char* kGap = "\r\n\r\n";

std::string FileModeText(std::uint8_t fileMode) {
    switch (fileMode) {
    case 2:
        return "Each file contains a selected database";
    case 3:
        return "Each file contains a selected table";
    default:
        return "One file contains all selected databases and tables";
    }
}

std::string KeepText(const SBackupOptions& o) {
    const std::string time = std::to_string(o.KEEP_TIME);
    switch (o.KEEP_TYPE) {
    case 1:
        return kGap + ("Auto delete the backup files if they are more than " + time + " days old");
    case 2:
        return kGap + ("Auto delete the oldest backup files when more than " + time + " backup copies");
    default:
        return {};
    }
}

} // namespace

BackupFileSummary SummariseBackupFile(const SBackupOptions& o) {
    BackupFileSummary summary;
    summary.fileType = o.FILE_TYPE == 2 ? "PHP File" : "SQL File";
    if (o.BACKUP_TYPE == 1) {
        summary.backupType = "Always back up data to the same file";
        summary.settings = "Backup to file:\r\n" + o.BACKUP_FILE;
    } else {
        summary.backupType = "Back up data to the new file(s) every time";
        summary.settings = "Backup to folder:\r\n" + o.DIRECTORY + kGap + FileModeText(o.FILE_MODE) + kGap +
                           "File Name Format:\r\n" + o.FILE_NAME_FORMAT;
        if (o.NEW_SUB_DIR == 1)
            summary.settings += kGap + std::string("Create a new folder named after DATE_TIME each time "
                                                   "for storing the backup files");
        summary.settings += KeepText(o);
    }
    if (o.USE_LINE_RETURN == 1)
        summary.settings += kGap + std::string("Use the '\\n' instead of '\\r\\n' in the backup files");
    return summary;
}

std::string BufferModeText(const SBufferOptions& o) {
    if (o.BUFFER_MODE == 0)
        return "None";
    if (o.BUFFER_MODE == 1)
        return "Store " + std::to_string(o.BUFFER_SIZE) +
               " records in the buffer (It's applicable to the large database)";
    return "Store all records in the buffer (for small databases)";
}
