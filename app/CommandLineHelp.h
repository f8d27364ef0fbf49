#pragma once
// The desktop program's command line: it takes no options of its own but the help, and says so of
// any other.

#include <cstdio>

// True when the arguments ask for the help (--help or -h).
bool AsksForHelp(int argc, char** argv);

// The usage and the options, written to `out`.
void PrintUsage(std::FILE* out);

// Says that the arguments after argv[0] are not options of the program, then the usage, to `out`.
void SayUnknownArguments(int argc, char** argv, std::FILE* out);
