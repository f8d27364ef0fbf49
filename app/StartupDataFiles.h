#pragma once
// Start-up's loads of the data files of g_strDataFolder: the options (an empty backup folder
// becomes the data folder's "Data/"; a missing file is written with the options in memory), the
// server list and the task list. A file of an older layout that was read is rewritten in the
// current one, its original kept as "<name>.bak" (an older options file's without the login
// password, which is held as its hash from then on); an unreadable file is left as it is (a later save
// of the options or the server list keeps its original aside first, model/UnreadDataFiles.h). The
// tasks go into g_TaskServer.

void LoadStartupDataFiles();
