#pragma once
// The program-login password is kept as a salted one-way hash (libcrypt, yescrypt "$y$", else
// SHA-512 "$6$") in the PASSWORD field of the options. An older plain value is still accepted
// once; the caller then stores the hash of the typed text in its place.

#include <string>

// The hash of `password` with a fresh salt; an empty password stays empty (no login password),
// and an empty result also means no hash could be made.
std::string HashLoginPassword(const std::string& password);
// Whether `stored` is a whole hash of the form HashLoginPassword makes ("$6$" with its optional
// rounds, a salt of 1 to 16 and a hash of 86 characters; "$y$" with its parameters, a salt and a
// hash of 43 characters, all of crypt's "./0-9A-Za-z"); anything else, also a plain value that
// merely begins with "$6$" or "$y$", is an older plain value.
bool IsLoginPasswordHash(const std::string& stored);
// Whether `typed` matches the stored value: a hash is checked by hashing again, an older plain
// value by comparing bytes; an empty stored value matches only an empty entry.
bool CheckLoginPassword(const std::string& typed, const std::string& stored);
