#pragma once
// The system's own words for a failed call, to end a log line with.

#include <string>

// " (the system's text of the error number)", such as " (No space left on device)"; "" for 0.
std::string SystemReason(int errorNumber);
