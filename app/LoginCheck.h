#pragma once
// The program login: the user name and the password the options keep as a salted hash
// (model/LoginPasswordHash.h). A plain value written by an older version is accepted once and then
// replaced by its hash.

#include "model/LoginPasswordHash.h"
#include "model/SSystemOptions.h"

#include <string>

// True when a user name or a password is configured.
bool IsLoginConfigured(const SSystemOptions& options);

enum class LoginResult {
    Refused,
    Accepted,
    AcceptedPlain, // accepted against an older plain value, which the caller replaces by its hash
};
// Exact, case-sensitive comparison of the user name; the password against the hash (or, once,
// the plain value). An empty stored password matches only an empty entry.
LoginResult CheckLogin(const SSystemOptions& options, const std::string& user, const std::string& password);
