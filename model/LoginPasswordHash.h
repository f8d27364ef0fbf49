#pragma once
// The program-login password is kept as a salted one-way hash (libcrypt, yescrypt "$y$", else
// SHA-512 "$6$") in the PASSWORD field of the options. An older plain value is still accepted
// once; the caller then stores the hash of the typed text in its place.

#include <string>

// The hash of `password` with a fresh salt; an empty password stays empty (no login password),
// and an empty result also means no hash could be made.
std::string HashLoginPassword(const std::string& password);
// Whether `stored` is a hash made by HashLoginPassword (not an older plain value).
bool IsLoginPasswordHash(const std::string& stored);
// Whether `typed` matches the stored value: a hash is checked by hashing again, an older plain
// value by comparing bytes; an empty stored value matches only an empty entry.
bool CheckLoginPassword(const std::string& typed, const std::string& stored);
