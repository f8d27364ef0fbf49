/*
 * Decides whether a login is needed at all, and whether a user name and password match the
 * options. A match against a stored plain value is reported apart from a match against a hash.
 */
#include "app/LoginCheck.h"

bool IsLoginConfigured(const SSystemOptions& options) {
    return !options.USERNAME.empty() || !options.PASSWORD.empty();
}

LoginResult CheckLogin(const SSystemOptions& options, const std::string& user, const std::string& password) {
    if (user != options.USERNAME || !CheckLoginPassword(password, options.PASSWORD))
        return LoginResult::Refused;
    // A value counts as plain only when it is non-empty and not recognised as a hash. An empty
    // stored password therefore gives Accepted, leaving the caller nothing to replace.
    const bool plain = !options.PASSWORD.empty() && !IsLoginPasswordHash(options.PASSWORD);
    return plain ? LoginResult::AcceptedPlain : LoginResult::Accepted;
}
