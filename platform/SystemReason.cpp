#include "platform/SystemReason.h"

#include <cstring>

std::string SystemReason(int errorNumber) {
    return errorNumber == 0 ? std::string() : " (" + std::string(std::strerror(errorNumber)) + ")";
}
