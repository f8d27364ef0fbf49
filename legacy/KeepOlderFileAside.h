#pragma once
// The copy of an older data file that every rewrite in the current frame keeps: before a task list,
// options file or server list that is not in the current data-file frame is replaced or removed,
// its original is kept beside it as "<path>.bak" (model/KeepCopyBeside.h: never over an earlier
// copy with other bytes), so that nothing the older program versions wrote is lost.

#include <functional>
#include <optional>
#include <string>

// What of a file's bytes the copy keeps; nothing when no safe copy can be made of them. Without
// one, the copy holds the bytes as they are.
using KeptForm = std::function<std::optional<std::string>(const std::string& bytes)>;

// True when the file at path may be replaced or removed: there is none, it is in the current
// frame, its copy was kept now, or one of the kept names holds exactly that copy already (an
// earlier call kept it). False, with nothing changed, when the file cannot be read, keptForm gives
// nothing, or the copy cannot be written (a part written is removed).
bool KeepOlderFileAside(const std::string& path, const KeptForm& keptForm = {});
