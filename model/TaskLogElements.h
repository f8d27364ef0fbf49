/*
 * Names the child elements of one task log line and of one log list entry, in the order a visitor
 * meets them. The same template serves every visitor V, so element names and their order stay
 * alike between the reader and the writer.
 */
#pragma once
// Element tables of the task log file (TASK_LOG_ITEM) and of the log list file (TASK_LOG_FILE).

#include "model/ElementTable.h"
#include "model/STaskLogItem.h"
#include "model/STaskLogListItem.h"

template <class V, RecordOf<STaskLogItem> R> void DescribeElements(V& v, R& line) {
    v.Value("TYPE", line.TYPE);
    v.Value("YEAR", line.YEAR);
    v.Value("MONTH", line.MONTH);
    v.Value("DAY", line.DAY);
    v.Value("HOUR", line.HOUR);
    v.Value("MINUTE", line.MINUTE);
    v.Value("SECOND", line.SECOND);
    v.Value("DAY_OF_WEEK", line.DAY_OF_WEEK);
    v.Value("INFORMATION", line.INFORMATION);
}

// FILE_SIZE follows FILE_NAME, and the time fields after it are those of the log's first line when
// WriteTaskLogFile fills the entry.
template <class V, RecordOf<STaskLogListItem> R> void DescribeElements(V& v, R& entry) {
    v.Value("FILE_NAME", entry.FILE_NAME);
    v.Value("FILE_SIZE", entry.FILE_SIZE);
    v.Value("YEAR", entry.YEAR);
    v.Value("MONTH", entry.MONTH);
    v.Value("DAY", entry.DAY);
    v.Value("HOUR", entry.HOUR);
    v.Value("MINUTE", entry.MINUTE);
    v.Value("SECOND", entry.SECOND);
    v.Value("DAY_OF_WEEK", entry.DAY_OF_WEEK);
}
