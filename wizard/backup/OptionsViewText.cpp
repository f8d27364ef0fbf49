/*
 * Turns stored backup and buffer options into the translated paragraphs the view pages show.
 * SummariseBackupFile picks the file type, then describes either the single fixed file or the
 * folder, file mode, name format, optional subfolder and keep rule. It appends the line-ending
 * note in both cases, and kGap joins the paragraphs.
 */
#include "wizard/backup/OptionsViewText.h"

#include "model/TaskCodes.h"

#include <QCoreApplication>

namespace {

// Puts a blank line between paragraphs, using the same "\r\n" breaks as the translated texts.
const QString kGap = QStringLiteral("\r\n\r\n");

QString FileModeText(std::uint8_t fileMode) {
    switch (fileMode) {
    case FileMode::FilePerDatabase:
        return QCoreApplication::translate("OptionsViewText", "Each file contains a selected database");
    case FileMode::FilePerTable:
        return QCoreApplication::translate("OptionsViewText", "Each file contains a selected table");
    // Any mode code other than per database and per table is described as one file for everything.
    default:
        return QCoreApplication::translate("OptionsViewText",
                                           "One file contains all selected databases and tables");
    }
}

QString KeepText(const SBackupOptions& o) {
    // KEEP_TIME counts days or copies depending on KEEP_TYPE; any other keep type adds nothing,
    // not even the gap.
    switch (o.KEEP_TYPE) {
    case KeepType::YoungerThanDays:
        return kGap + QCoreApplication::translate(
                          "OptionsViewText", "Auto delete the backup files if they are more than %1 days old")
                          .arg(o.KEEP_TIME);
    case KeepType::NewestCopies:
        return kGap +
               QCoreApplication::translate(
                   "OptionsViewText", "Auto delete the oldest backup files when more than %1 backup copies")
                   .arg(o.KEEP_TIME);
    default:
        return {};
    }
}

} // namespace

BackupFileSummary SummariseBackupFile(const SBackupOptions& o) {
    BackupFileSummary summary;
    // Any file type other than Php is shown as SQL.
    summary.fileType = o.FILE_TYPE == BackupFileType::Php
                           ? QCoreApplication::translate("OptionsViewText", "PHP File")
                           : QCoreApplication::translate("OptionsViewText", "SQL File");
    // With one fixed file only its path is shown; the folder, mode, format, subfolder and keep
    // settings are left out.
    if (o.BACKUP_TYPE == BackupType::OneFixedFile) {
        summary.backupType =
            QCoreApplication::translate("OptionsViewText", "Always back up data to the same file");
        summary.settings = QCoreApplication::translate("OptionsViewText", "Backup to file:\r\n%1")
                               .arg(QString::fromStdString(o.BACKUP_FILE));
    } else {
        summary.backupType =
            QCoreApplication::translate("OptionsViewText", "Back up data to the new file(s) every time");
        // For example, FilePerTable with NewestCopies and KEEP_TIME 5 gives the folder, then "Each
        // file contains a selected table", then the format, then "...more than 5 backup copies",
        // each after a blank line.
        summary.settings = QCoreApplication::translate("OptionsViewText", "Backup to folder:\r\n%1")
                               .arg(QString::fromStdString(o.DIRECTORY)) +
                           kGap + FileModeText(o.FILE_MODE) + kGap +
                           QCoreApplication::translate("OptionsViewText", "File Name Format:\r\n%1")
                               .arg(QString::fromStdString(o.FILE_NAME_FORMAT));
        if (o.NEW_SUB_DIR == 1)
            summary.settings +=
                kGap + QCoreApplication::translate("OptionsViewText",
                                                   "Create a new folder named after DATE_TIME each "
                                                   "time for storing the backup files");
        summary.settings += KeepText(o);
    }
    // Placed outside the if, so the line-ending note is added for both backup types.
    if (o.USE_LINE_RETURN == 1)
        summary.settings +=
            kGap + QCoreApplication::translate("OptionsViewText",
                                               "Use the '\\n' instead of '\\r\\n' in the backup files");
    return summary;
}

// EveryStatement reads "None" and Batches states BUFFER_SIZE; every other mode is reported as
// buffering all records.
QString BufferModeText(const SBufferOptions& o) {
    if (o.BUFFER_MODE == BufferMode::EveryStatement)
        return QCoreApplication::translate("OptionsViewText", "None");
    if (o.BUFFER_MODE == BufferMode::Batches)
        return QCoreApplication::translate("OptionsViewText",
                                           "Store %1 records in the buffer (for large databases)")
            .arg(o.BUFFER_SIZE);
    return QCoreApplication::translate("OptionsViewText",
                                       "Store all records in the buffer (for small databases)");
}
