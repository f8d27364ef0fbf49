#pragma once
// The data folder of dorvane-run, which holds the history that decides which files a backup may
// replace and the logs of its runs. It is the user's own: by default "dorvane-run" in the user's
// data home ($XDG_DATA_HOME, by default ~/.local/share), and whichever folder is used, it and its
// sub-folders "Data", "Logs" and "History" must be real folders (never links) of this user that
// no other account may write.

#include "platform/FolderWriters.h"

#include <string>
#include <sys/stat.h>
#include <sys/types.h>

// "dorvane-run/" in the user's data home (made when missing).
std::string DefaultRunDataFolder();

// Why a folder with these attributes (its own, never a link's target) and writers
// (platform/FolderWriters.h, as every runner judges a folder) cannot be the run's own; empty when it
// can. Plain rule: a link, anything but a folder, or a folder that belongs to another account or that
// another account may write refuses it, saying who may write it in the words of
// platform::FolderWritersWords. writers is used only for a folder.
std::string ForeignFolderProblem(const std::string& path, const struct stat& info,
                                 const platform::FolderWriters& writers, uid_t user);

// Makes the folder (and the folders above it) and its sub-folders when missing, then checks each
// with ForeignFolderProblem without following a link. The problem as one line, or empty.
std::string PrepareRunDataFolder(const std::string& folder);

// Why the run's history file or log list file (bare names in "History" and "Logs" of
// DataFolderPath()) cannot be used: a link or anything but a regular file stands in its place
// (model/DataFolder.h). One line, or empty.
std::string RunDataFileProblem(const std::string& historyFile, const std::string& logListFile);
