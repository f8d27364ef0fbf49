#pragma once
// The program login. The options keep the login password as a salted hash (libcrypt, "$y$",
// or "$6$" where yescrypt is missing) in PASSWORD; an empty PASSWORD means no password. A plain
// value written by an older version is accepted once and then replaced by its hash.

#include "model/SSystemOptions.h"

#include <string>

// True when a user name or a password is configured.
bool IsLoginConfigured(const SSystemOptions& options);
// True when the stored value is a hash of ours rather than a plain password.
bool IsHashedPassword(const std::string& stored);
// A new salted hash of the password; an empty password stays empty. Empty as well when the
// system cannot hash (never the plain text).
std::string HashLoginPassword(const std::string& password);

enum class LoginResult {
    Refused,
    Accepted,
    AcceptedPlain, // accepted against an older plain value, which the caller replaces by its hash
};
// Exact, case-sensitive comparison of the user name; the password against the hash (or, once,
// the plain value). An empty stored password matches only an empty entry.
LoginResult CheckLogin(const SSystemOptions& options, const std::string& user, const std::string& password);
