#pragma once
// The command line of dorvane-run: "--name value" pairs, each name one the program knows and each
// value one its option takes; an option other than --database, --table and --restore is given once.
// Passwords are never taken from the command line (every user can read it).

#include <map>
#include <string>
#include <vector>

using Options = std::map<std::string, std::string>;
using Lists = std::map<std::string, std::vector<std::string>>;

// The kinds of run, as bits: an option lists the kinds that take it.
enum RunKind : unsigned { kBackupRun = 1, kCopyRun = 2, kExportRun = 4, kRestoreRun = 8 };

// Whether the command line asks for the usage: --help or -h where an option's name stands.
bool AsksForUsage(int argc, char** argv);

// Reads the pairs into options, and the values of the repeatable options into lists, checking
// each name and value as it goes; the problem, or empty.
std::string ParseCommandLine(int argc, char** argv, Options& options, Lists& lists);

// Checks that every option given is one that the kind of run takes; the problem, or empty.
// noun: the kind for the message ("a backup").
std::string CheckOptionsOfKind(const Options& options, const Lists& lists, RunKind kind,
                               const std::string& noun);
