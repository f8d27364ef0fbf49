#pragma once
// Element tables of the backup history file: SBackupHistory is the root's children.

#include "model/ElementTable.h"
#include "model/SBackupHistory.h"

// The file list comes last, after the flags (not in the record's field order).
template <class V, RecordOf<SBackupHistoryInfo> R> void DescribeElements(V& v, R& entry) {
    v.Value("SUM_BACKUP_FILES", entry.SUM_BACKUP_FILES);
    v.Value("SUB_DIRECTORY", entry.SUB_DIRECTORY);
    v.Value("BACKUP_YEAR", entry.BACKUP_YEAR);
    v.Value("BACKUP_MONTH", entry.BACKUP_MONTH);
    v.Value("BACKUP_DAY", entry.BACKUP_DAY);
    v.Value("BACKUP_HOUR", entry.BACKUP_HOUR);
    v.Value("BACKUP_MINUTE", entry.BACKUP_MINUTE);
    v.Value("BACKUP_SECOND", entry.BACKUP_SECOND);
    v.Value("BACKUP_TYPE", entry.BACKUP_TYPE);
    v.Value("FILE_TYPE", entry.FILE_TYPE);
    v.Value("IS_REMOVED", entry.IS_REMOVED);
    v.Strings("BACKUP_FILES", "FILE", entry.BACKUP_FILES, true);
}

template <class V, RecordOf<SBackupHistory> R> void DescribeElements(V& v, R& history) {
    v.Value("SUM_HISTORY", history.SUM_HISTORY);
    v.Array("ARRAY_BACKUP_HISTORY", "BACKUP_HISTORY_INFO", history.ARRAY_BACKUP_HISTORY);
}
