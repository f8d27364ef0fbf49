#pragma once
// The desktop program's command line: it takes no options of its own but the help.

#include <cstdio>

// True when the arguments ask for the help (--help or -h).
bool AsksForHelp(int argc, char** argv);

// The usage and the options, written to `out`.
void PrintUsage(std::FILE* out);
