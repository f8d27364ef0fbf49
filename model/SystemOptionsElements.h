/*
 * Lists every options field with its element name once, for any visitor V. ElementWriter and
 * ElementReader both pass through it, so writing and reading cannot disagree on names.
 */
#pragma once
// Element table of the options file: the children of its root, in the field order of SSystemOptions.

#include "model/ElementTable.h"
#include "model/SSystemOptions.h"

// R is deduced as const SSystemOptions when writing from const options, and as non-const when a
// reader fills the fields.
template <class V, RecordOf<SSystemOptions> R> void DescribeElements(V& v, R& options) {
    // Calls run in this order, which is the order the writer puts the elements into the file.
    v.Value("USERNAME", options.USERNAME);
    v.Value("PASSWORD", options.PASSWORD);
    v.Value("RUN_BY_START", options.RUN_BY_START);
    v.Value("VIRTUAL_KEY_CODE", options.VIRTUAL_KEY_CODE);
    v.Value("MODIFIERS", options.MODIFIERS);
    v.Value("DATE_FORMAT", options.DATE_FORMAT);
    v.Value("TIME_FORMAT", options.TIME_FORMAT);
    v.Value("TIP_INDEX", options.TIP_INDEX);
    v.Value("TIP_START_UP", options.TIP_START_UP);
    v.Value("BACKUP_FOLDER", options.BACKUP_FOLDER);
    v.Value("DISABLE_SHUTDOWN", options.DISABLE_SHUTDOWN);
    v.Value("LOG_SIZE", options.LOG_SIZE);
    v.Value("LOG_MAX_SIZE", options.LOG_MAX_SIZE);
    v.Value("NOT_ASK_AUTO_RUN", options.NOT_ASK_AUTO_RUN);
    // WORK_FOR_USER is written and read like any other field here.
    v.Value("WORK_FOR_USER", options.WORK_FOR_USER);
    v.Value("EMAIL_SCRIPT_URL", options.EMAIL_SCRIPT_URL);
    v.Value("DISPLAY_TASK_PERCENTAGE", options.DISPLAY_TASK_PERCENTAGE);
}
