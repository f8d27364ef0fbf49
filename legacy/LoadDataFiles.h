#pragma once
// The start-up loaders of the options and the server list: by the file's first four bytes they
// take the current data-file frame (model/SystemOptionsFile.h, model/ServerListFile.h) or hand the
// file to the reader of the older layout (LegacyReaders.h). Each notes its load
// (model/KeptDataFiles.h): a file that exists but is not read is kept aside before the first save
// over it.

// 0 when `opt_pro.dll` cannot be opened, else the result of the reader chosen. The options read
// take no value the options pages would refuse (model/SystemOptionRules.h).
int LoadSystemOptions();

// 0 when `myserver.dll` cannot be opened, else the result of the reader chosen.
int LoadServerList();

// Start-up's conversion of `opt_pro.dll` after LoadSystemOptions (read: it gave 1): as
// RewriteInCurrentFormat.h says, a missing file made anew with the options in memory, and an older
// file's copy kept without its login password (which is not to be found in the clear anywhere).
// True when the file was written.
bool ConvertSystemOptionsFile(bool read);
