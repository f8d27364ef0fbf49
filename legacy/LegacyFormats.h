#pragma once
// The older binary data files: their signatures and the two one-byte keys of their scrambled texts.
// Key A served the three oldest task-list layouts (their server fields) and the oldest server list;
// key B every later layout, the older options file and the two later server lists. Both differ
// from each other and from the keys of the current data files (model/DataFileKinds.h).

#include <cstdint>

inline constexpr std::uint8_t kLegacyKeyA = 0x4D;
inline constexpr std::uint8_t kLegacyKeyB = 0xE3;
// Texts that were stored as they are.
inline constexpr std::uint8_t kPlainText = 0x00;

// Task-list layouts, oldest first. The value is the file signature and the signature before and
// after every task record.
inline constexpr std::uint32_t kTaskListV1 = 0xBFDFAEAC;
inline constexpr std::uint32_t kTaskListV2 = 0xBFDFAEBA;
inline constexpr std::uint32_t kTaskListV3 = 0xBFDFAEC0;
inline constexpr std::uint32_t kTaskListV4 = 0xCABDF9E0;
inline constexpr std::uint32_t kTaskListV5 = 0xDABDFE90;
inline constexpr std::uint32_t kTaskListV6 = 0xDABDFE9A;
inline constexpr std::uint32_t kTaskListV7 = 0xEABCFEA8;

// The older options file.
inline constexpr std::uint32_t kLegacyOptions = 0xCABDF9E0;

// The three older server lists.
inline constexpr std::uint32_t kServerListWithComment = 0xBFDFAEBA;
inline constexpr std::uint32_t kServerListWithName = 0xCABDF9E0;
inline constexpr std::uint32_t kServerListWithCharSet = 0xDABDFE9A;
