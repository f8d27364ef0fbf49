#pragma once
// Start-up's loads of the data files of g_strDataFolder: the options (an empty backup folder
// becomes the data folder's "Data/"; a missing file or one of an older layout is written anew),
// the server list and the task list (each of an older layout rewritten in the current one). The
// tasks go into g_TaskServer.
#include <string>

void LoadStartupDataFiles();

// The first four bytes of a file as a little-endian number; `missing` when it cannot be read.
unsigned FileSignature(const std::string& path, unsigned missing);
