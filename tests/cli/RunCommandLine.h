#pragma once
// The command lines of the dorvane-run tests: the program and its arguments.

#include <string>
#include <vector>

namespace runcli {

using Args = std::vector<std::string>;

inline const std::string kProgram = DORVANE_RUN_PROGRAM;

inline Args Concat(Args first, const Args& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace runcli
