#pragma once
// The six kinds of data file. Every kind has the same frame (DataFileFrame.h) and differs only in
// its root element and its one-byte scramble key. The keys are defined here and nowhere else;
// all six are different, and writer and reader of a kind use the same one.

#include <cstdint>

// The first four bytes of every data file, as a little-endian value (bytes C7 FE BD FA).
inline constexpr std::uint32_t kDataFileSignature = 0xFABDFEC7;

inline constexpr std::uint8_t kTaskListKey = 0x9C;
inline constexpr std::uint8_t kSystemOptionsKey = 0x3B;
inline constexpr std::uint8_t kServerListKey = 0x6E;
inline constexpr std::uint8_t kBackupHistoryKey = 0xA7;
inline constexpr std::uint8_t kTaskLogListKey = 0x52;
inline constexpr std::uint8_t kTaskLogKey = 0xD5;

struct DataFileKind {
    const char* rootName;
    std::uint8_t key;
};

inline constexpr DataFileKind kTaskListFile{"VANTOREL_DVN_TASK_LIST", kTaskListKey};
inline constexpr DataFileKind kSystemOptionsFile{"VANTOREL_DVN_SYSTEM_OPTIONS", kSystemOptionsKey};
inline constexpr DataFileKind kServerListFile{"VANTOREL_DVN_SERVERS", kServerListKey};
inline constexpr DataFileKind kBackupHistoryFile{"VANTOREL_DVN_BACKUP_HISTORY", kBackupHistoryKey};
inline constexpr DataFileKind kTaskLogListFile{"VANTOREL_DVN_TASK_LOG_LIST", kTaskLogListKey};
inline constexpr DataFileKind kTaskLogFile{"VANTOREL_DVN_TASK_LOGS", kTaskLogKey};
