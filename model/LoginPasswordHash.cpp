/*
 * Makes and checks login password hashes through the system crypt library. HashLoginPassword tries
 * a yescrypt setting first, then SHA-512. IsLoginPasswordHash checks a stored text's shape field
 * by field. CheckLoginPassword hashes the typed password again with the stored text as the setting
 * and compares every byte, falling back to a direct comparison when the stored text is not such a
 * hash.
 */
#include "model/LoginPasswordHash.h"

#include <crypt.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// The characters of the salts and hashes that crypt writes.
bool IsCryptCharacter(char c) {
    return c == '.' || c == '/' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The fields of text between '$' signs, after the two-character method ("$6$", "$y$").
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    // Starting at 3 skips the method prefix: "$6$ab$cd" gives "ab" then "cd". A trailing '$'
    // leaves an empty last field, which every IsCryptField call rejects.
    for (std::size_t start = 3;;) {
        const std::size_t end = text.find('$', start);
        fields.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

bool IsCryptField(std::string_view field, std::size_t minimum, std::size_t maximum) {
    return field.size() >= minimum && field.size() <= maximum &&
           std::all_of(field.begin(), field.end(), IsCryptCharacter);
}

// "$6$" [rounds=N$] salt (1 to 16 characters) "$" hash (86 characters).
bool IsSha512Hash(std::string_view text) {
    std::vector<std::string_view> fields = Fields(text);
    // Three fields mean a leading rounds field; std::min keeps substr inside a field shorter than
    // "rounds=", and "rounds=" with no digits fails. Dropping it leaves salt and hash.
    if (fields.size() == 3) {
        const std::string_view rounds = fields.front();
        const std::string_view digits = rounds.substr(std::min<std::size_t>(rounds.size(), 7));
        if (!rounds.starts_with("rounds=") || digits.empty() ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        fields.erase(fields.begin());
    }
    return fields.size() == 2 && IsCryptField(fields[0], 1, 16) && IsCryptField(fields[1], 86, 86);
}

// "$y$" parameters "$" salt "$" hash (43 characters).
bool IsYescryptHash(std::string_view text) {
    const std::vector<std::string_view> fields = Fields(text);
    return fields.size() == 3 && IsCryptField(fields[0], 1, 64) && IsCryptField(fields[1], 1, 86) &&
           IsCryptField(fields[2], 43, 43);
}

// Compares without stopping at the first difference.
bool SameBytes(const std::string& a, const std::string& b) {
    // Differing lengths return at once, so only the length shows through the timing.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

std::string Hash(const std::string& password, const char* setting) {
    // Zeroed before crypt_r uses it as its workspace; the result points into this block.
    crypt_data data{};
    const char* hashed = crypt_r(password.c_str(), setting, &data);
    // Failures come back as null or as a text starting with '*'.
    if (!hashed || hashed[0] != '$')
        return {};
    // Copied into a string before data goes out of scope.
    return hashed;
}

} // namespace

std::string HashLoginPassword(const std::string& password) {
    // An empty password stays empty, which CheckLoginPassword matches only with an empty typed
    // text.
    if (password.empty())
        return {};
    for (const char* prefix : {"$y$", "$6$"}) {
        char setting[CRYPT_GENSALT_OUTPUT_SIZE];
        // Count 0 and no random bytes leave the cost and the salt's randomness to the library; a
        // prefix it cannot set up is skipped for the next.
        if (!crypt_gensalt_rn(prefix, 0, nullptr, 0, setting, sizeof setting))
            continue;
        std::string hashed = Hash(password, setting);
        if (!hashed.empty())
            return hashed;
    }
    return {};
}

bool IsLoginPasswordHash(const std::string& stored) {
    if (stored.starts_with("$6$"))
        return IsSha512Hash(stored);
    if (stored.starts_with("$y$"))
        return IsYescryptHash(stored);
    return false;
}

bool CheckLoginPassword(const std::string& typed, const std::string& stored) {
    if (stored.empty())
        return typed.empty();
    if (!IsLoginPasswordHash(stored))
        return SameBytes(typed, stored);
    if (typed.empty())
        return false;
    // crypt reads the method, parameters and salt from the stored text, so the same password
    // reproduces it exactly.
    const std::string hashed = Hash(typed, stored.c_str());
    return !hashed.empty() && SameBytes(hashed, stored);
}
