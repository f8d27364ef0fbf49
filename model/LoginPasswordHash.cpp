#include "model/LoginPasswordHash.h"

#include <crypt.h>

#include <cstring>

namespace {

bool IsHashPrefix(const std::string& text) {
    return text.rfind("$y$", 0) == 0 || text.rfind("$6$", 0) == 0;
}

// Compares without stopping at the first difference.
bool SameBytes(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

std::string Hash(const std::string& password, const char* setting) {
    crypt_data data{};
    const char* hashed = crypt_r(password.c_str(), setting, &data);
    // Failures come back as null or as a text starting with '*'.
    if (!hashed || hashed[0] != '$')
        return {};
    return hashed;
}

} // namespace

std::string HashLoginPassword(const std::string& password) {
    if (password.empty())
        return {};
    for (const char* prefix : {"$y$", "$6$"}) {
        char setting[CRYPT_GENSALT_OUTPUT_SIZE];
        if (!crypt_gensalt_rn(prefix, 0, nullptr, 0, setting, sizeof setting))
            continue;
        std::string hashed = Hash(password, setting);
        if (!hashed.empty())
            return hashed;
    }
    return {};
}

bool IsLoginPasswordHash(const std::string& stored) {
    return IsHashPrefix(stored);
}

bool CheckLoginPassword(const std::string& typed, const std::string& stored) {
    if (stored.empty())
        return typed.empty();
    if (!IsLoginPasswordHash(stored))
        return SameBytes(typed, stored);
    if (typed.empty())
        return false;
    const std::string hashed = Hash(typed, stored.c_str());
    return !hashed.empty() && SameBytes(hashed, stored);
}
