#pragma once
// What the options pages take, as plain rules: the pages refuse a value these rules refuse
// (dialogs/SystemOptionsRules.h says it to the user), and an options file, which every account of
// a shared data folder may have written, gets no value a page would refuse (TakeLoadedOptions).

#include "model/SSystemOptions.h"

#include <cstdint>
#include <string>

// The hot key's modifier bits (1 Shift, 2 Ctrl, 4 Alt, 8 the logo key): Ctrl, Alt or the logo key
// is needed, since a bare or shifted key would be taken from every other program on the desktop.
bool HotKeyModifiersTaken(std::uint32_t modifiers);

// The most kilobytes the task logs may hold: 1 to 100000.
inline constexpr std::int32_t kLogMaxSizeLeast = 1;
inline constexpr std::int32_t kLogMaxSizeMost = 100000;

// The default backup folder: empty (the "Data/" folder of the data folder) or a full path.
bool BackupFolderTaken(const std::string& folder);

// The notice script address: empty (no notices) or an http or https address with a host, without
// blanks or control characters.
bool NoticeScriptUrlTaken(const std::string& url);

// The options as read from a file, each value a page would refuse taken as its default: a hot key
// without Ctrl, Alt or the logo key, a log size limit out of range, a backup folder that is no full
// path, a notice address a page refuses, a date or time format no radio button shows.
void TakeLoadedOptions(SSystemOptions& options);
