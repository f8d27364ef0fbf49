#pragma once
// The data files a runner's start reads (engine/RunnerStart.h), and what a start that holds the
// folder's lock writes of them before anything runs: the originals of the files it could not read,
// kept aside (model/KeptDataFiles.h), and the files of an older layout, rewritten in the current one.

#include "model/CTaskItem.h"
#include "model/KeptDataFiles.h"
#include "platform/RunnerLock.h"

#include <functional>
#include <optional>

#include <string>
#include <vector>

// The data files of the folder that could not be read (model/KeptDataFiles.h).
struct SUnreadDataFiles {
    SUnreadFileKept taskList;
    SUnreadFileKept options;
    SUnreadFileKept servers;
};

// What was read, for the conversion.
struct SFilesRead {
    bool options = false;
    bool servers = false;
    bool taskList = false;
};

// A data file the start reads that another program holds open (a reader's lock, model/DataFileFrame.h
// IsDataFileHeld), and who holds it.
struct SHeldDataFile {
    std::string path;
    platform::RunnerLock::Holder holder;
};
// The first of the task list, the options and the server list of DataFolderPath() that another
// program holds now; none when none is held.
std::optional<SHeldDataFile> HeldDataFile();
// The first of them whose last read could not open it because another program held it
// (model/DataFileFrame.h WasDataFileHeldAtRead): a lock taken after the look at the files held, before
// they were read. None when every read opened its file or failed otherwise.
std::optional<SHeldDataFile> DataFileHeldAtRead();
// Tests: hook() runs each time a start has found no data file held and is about to read them; an
// empty hook removes it.
void SetBeforeDataFilesReadHook(std::function<void()> hook);
// Runs that hook (engine/RunnerStart.cpp).
void RunBeforeDataFilesReadHook();

// The options (an empty backup folder becomes the default one), the server list and the task list of
// DataFolderPath(), into memory and g_TaskServer.
SFilesRead ReadDataFiles();
// dorvane-run's task, made from its command line, becomes the one task of g_TaskServer; its log list
// as it stands before the start.
std::vector<STaskLogListItem> ReadOneTask(const CTaskItem& given);
// The originals of the files not read, kept aside now; the options' warning line in every task.
SUnreadDataFiles KeepUnreadFilesAside();
// What a start that only shows the tasks says of the files it could not read: their notes, no copies.
SUnreadDataFiles UnreadFilesAsTheyAre();
// Rewrites each file of an older layout that was read in the current one, its original kept.
void ConvertOlderFiles(const SFilesRead& read);

// The warning line of an options file that could not be read: the default options are used, so no
// failure notice is sent; the name of its copy (or that none could be kept, and then that the file
// is not written over). Every task's log gets it, and dvnsvc's service.log.
std::string UnreadOptionsLine(const SUnreadFileKept& kept);
