#pragma once
// The desktop program's command line: it takes no options of its own but the help, and says so of
// any other; and the line that says a display is missing.

#include <QString>

#include <cstdio>
#include <string>

// True when the arguments ask for the help (--help or -h).
bool AsksForHelp(int argc, char** argv);

// The usage and the options, written to `out`.
void PrintUsage(std::FILE* out);

// Says that the arguments after argv[0] are not options of the program, then the usage, to `out`.
void SayUnknownArguments(int argc, char** argv, std::FILE* out);

// Says the arguments after argv[0] that are not Qt's own options as SayUnknownArguments does, sorted
// out as Qt does on its minimal platform, which needs no display; false when there are none.
bool SayUnknownArgumentsWithoutDisplay(int argc, char** argv, std::FILE* out);

// The line that says the program cannot open its windows, and how to run the tasks without a
// desktop (for root: the service of all users). `display` is the display that cannot be reached
// ("" for none given); `silent` says that it took the connection and did not answer in time.
QString NoDisplayLine(const std::string& display, bool silent, bool root);
