#pragma once
// Start-up's loads of the data files of g_strDataFolder: the options (an empty backup folder
// becomes the data folder's "Data/"; a missing file is written with the options in memory), the
// server list and the task list. A file of an older layout that was read is rewritten in the
// current one, its original kept as "<name>.bak" (an older options file's without the login
// password, which is held as its hash from then on). The tasks go into g_TaskServer.
//
// A file that exists but cannot be read is never lost and never passed over in silence: its
// original is kept aside at once (model/UnreadDataFiles.h), the start says so (StartupFilesNotice)
// and from then on the file is saved normally; an unread options file also gives every task a
// warning line (engine/UnreadOptionsWarning.h). Only a file whose copy cannot be kept is never
// written over in this run.

#include "model/UnreadDataFiles.h"

#include <QString>

struct SStartupDataFiles {
    SUnreadFileKept taskList;
    SUnreadFileKept options;
    SUnreadFileKept servers;
};

// What could not be read comes back.
SStartupDataFiles LoadStartupDataFiles();

// The start's message on the files that could not be read: one paragraph for each, naming it, what
// the program does without it and where its original is kept. Empty when every file was read (or
// is missing).
QString StartupFilesNotice(const SStartupDataFiles& files);
