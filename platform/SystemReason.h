#pragma once
// The system's own words for a failed call, to end a log line with.

#include <string>

// " (the system's text of the error number)", such as " (No space left on device)"; "" for 0.
std::string SystemReason(int errorNumber);

// The same for a file that could not be opened as a regular file (platform/FolderBelow.h):
// " (not a regular file)" for a FIFO, a device, a socket or a folder in its place.
std::string OpenFileReason(int errorNumber);
