#pragma once
// The command line of a bench program: --help (or -h) prints its usage on standard output and ends
// it with 0; a wrong command line prints the usage on standard error and ends it with 2.

#include <cstdio>
#include <string_view>

// True when an argument after the program's name asks for the usage.
inline bool AsksForBenchUsage(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h")
            return true;
    return false;
}

// The usage on standard output for --help (0), else on standard error (2): the program's exit code.
inline int PrintBenchUsage(int argc, char** argv, const char* usage) {
    const bool asked = AsksForBenchUsage(argc, argv);
    std::fputs(usage, asked ? stdout : stderr);
    return asked ? 0 : 2;
}
