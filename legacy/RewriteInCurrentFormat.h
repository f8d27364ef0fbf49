#pragma once
// Start-up's conversion of a data file (task list, options, server list) after it was loaded.
//
// A file is rewritten in the current frame only when its load read its data (read) and the file is
// not in the current frame already; an unreadable file is never overwritten. Before the rewrite the
// original is kept beside it (model/KeptDataFiles.h, in keptForm); when the copy cannot be kept the
// file is left as it is (and converted at a later start). save writes the data just read in the
// current frame (SaveTaskList on the path, SaveSystemOptions, SaveServerList); its result is the
// result.
//
// With IfMissing::kCreate a missing file is written by save (the options file is made anew with
// the options in memory); with kLeave it stays missing.

#include "model/KeptDataFiles.h"

#include <functional>
#include <string>

enum class IfMissing { kLeave, kCreate };

// True when save wrote the file.
bool RewriteInCurrentFormat(const std::string& path, bool read, const std::function<int()>& save,
                            IfMissing ifMissing = IfMissing::kLeave, const KeptForm& keptForm = {});
