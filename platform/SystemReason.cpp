/*
 * Turns an error number into a bracketed suffix for log lines, with its own words for the
 * not-a-regular-file code.
 */
#include "platform/SystemReason.h"

#include "platform/FolderBelow.h"

#include <cstring>

std::string SystemReason(int errorNumber) {
    return errorNumber == 0 ? std::string() : " (" + std::string(std::strerror(errorNumber)) + ")";
}

std::string OpenFileReason(int errorNumber) {
    return errorNumber == platform::kNotARegularFile ? " (not a regular file)" : SystemReason(errorNumber);
}
