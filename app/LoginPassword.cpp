/*
 * Hashes and checks the login password with libcrypt. HashLoginPassword makes a fresh salted hash
 * that is stored in the options. CheckLogin recognises such a hash by its prefix and re-hashes the
 * entry with the stored value as the setting. Any other non-empty stored value is compared as
 * plain text and reported as AcceptedPlain. Both comparisons go through SameText.
 */
#include "app/LoginPassword.h"

#include <crypt.h>

namespace {

// Compares without leaving early, so the time taken tells nothing about the stored value.
bool SameText(const std::string& a, const std::string& b) {
    // A length mismatch sets a bit from the start, so the loop does not need to stop early to
    // notice it. For example, "ab" against "abc" leaves difference at 1 even though their shared
    // characters agree.
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    const std::string& longer = a.size() >= b.size() ? a : b;
    const std::string& shorter = a.size() >= b.size() ? b : a;
    for (size_t i = 0; i < longer.size(); ++i)
        difference |= static_cast<unsigned char>(longer[i] ^ (i < shorter.size() ? shorter[i] : 0));
    return difference == 0;
}

std::string Crypt(const std::string& phrase, const char* setting) {
    crypt_data data{};
    // crypt_rn writes into the zeroed crypt_data on the stack. A null result, or one starting with
    // '*', is treated as failure and yields an empty string, which callers read as "could not
    // hash".
    const char* hashed = crypt_rn(phrase.c_str(), setting, &data, sizeof data);
    return hashed && hashed[0] != '*' ? std::string(hashed) : std::string();
}

} // namespace

bool IsLoginConfigured(const SSystemOptions& options) {
    return !options.USERNAME.empty() || !options.PASSWORD.empty();
}

bool IsHashedPassword(const std::string& stored) {
    return stored.rfind("$y$", 0) == 0 || stored.rfind("$6$", 0) == 0;
}

std::string HashLoginPassword(const std::string& password) {
    if (password.empty())
        return {};
    // yescrypt is tried before SHA-512 crypt. Count 0 asks for the library's default cost, and a
    // null random-bytes pointer lets the library gather the salt randomness itself. A prefix the
    // system lacks falls through to the next one.
    for (const char* prefix : {"$y$", "$6$"}) {
        char setting[CRYPT_GENSALT_OUTPUT_SIZE];
        if (!crypt_gensalt_rn(prefix, 0, nullptr, 0, setting, sizeof setting))
            continue;
        std::string hashed = Crypt(password, setting);
        if (!hashed.empty())
            return hashed;
    }
    return {};
}

LoginResult CheckLogin(const SSystemOptions& options, const std::string& user, const std::string& password) {
    if (user != options.USERNAME)
        return LoginResult::Refused;
    if (options.PASSWORD.empty())
        return password.empty() ? LoginResult::Accepted : LoginResult::Refused;
    if (IsHashedPassword(options.PASSWORD)) {
        // Passing the stored hash as the setting reuses its method and salt, so equal output means
        // an equal password.
        const std::string hashed = Crypt(password, options.PASSWORD.c_str());
        return !hashed.empty() && SameText(hashed, options.PASSWORD) ? LoginResult::Accepted
                                                                     : LoginResult::Refused;
    }
    return SameText(password, options.PASSWORD) ? LoginResult::AcceptedPlain : LoginResult::Refused;
}
