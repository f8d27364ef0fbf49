#pragma once
// The options and the saved connections of the folder of all users in a member's desktop program
// (engine/RunnerStart.h): every member of the service's group writes them, so a save writes only
// what this program changed since it read or last wrote the file, and only over the file as it read
// or wrote it (model/SharedFileSave.h). When another program changed the file meanwhile, or holds
// the folder, nothing is written: this program takes the file as it is now instead (when it can be
// read), and its own change is dropped, which the caller says. An account's own folder is written as
// it always was.

#include "model/SharedFileSave.h"

enum class SharedSetting { Options, Servers };

// The options and the saved connections files of DataFolderPath() as they are now.
struct SharedSettingsFiles {
    DataFileAsRead options;
    DataFileAsRead servers;
};
SharedSettingsFiles ReadSharedSettingsFiles();

// From now on the options and the saved connections of DataFolderPath() are saved as above: notes
// the files as readAs holds them, read before memory took them (a change made in between, which the
// service or another member may make while this program starts, is then refused at the next save
// rather than written over), and what memory holds.
void BeginSharedSettingsEdit(const SharedSettingsFiles& readAs);
void EndSharedSettingsEdit();

// Saves g_SystemOptions (SaveSystemOptions) or g_ServerList (SaveServerList). In the folder of all
// users: Saved without writing when nothing changed (the Work For choice, which memory takes from
// the folder in use, is no change); else a save as above. Elsewhere Saved or NotWritten.
SharedFileSaveResult SaveSharedSetting(SharedSetting setting);
