#pragma once
// The size of a buffer that the tuning file sets (SIniSettings: nReadBufferKB, nGzipBufferKB), as a
// run uses it: a value with which no buffer works (0, a negative one) is the tuning file's default,
// and one beyond kMostTuningBufferKB, more memory than a block of a file is worth, is that most.
// So a tuning file never keeps a run from reading what a run of the same set-up wrote.

#include <cstdint>

inline constexpr std::int32_t kDefaultTuningBufferKB = 2;
inline constexpr std::int32_t kMostTuningBufferKB = 64 * 1024;

std::int32_t UsableBufferKB(std::int32_t configuredKB);
