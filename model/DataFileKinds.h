#pragma once
// The six kinds of data file. Every kind has the same frame (DataFileFrame.h) and differs only in
// its root element, its one-byte scramble key and the most it holds. The keys and the limits are
// defined here and nowhere else; all six keys are different, and writer and reader of a kind use
// the same one.

#include <cstdint>

// The first four bytes of every data file, as a little-endian value (bytes C7 FE BD FA).
inline constexpr std::uint32_t kDataFileSignature = 0xFABDFEC7;

inline constexpr std::uint8_t kTaskListKey = 0x9C;
inline constexpr std::uint8_t kSystemOptionsKey = 0x3B;
inline constexpr std::uint8_t kServerListKey = 0x6E;
inline constexpr std::uint8_t kBackupHistoryKey = 0xA7;
inline constexpr std::uint8_t kTaskLogListKey = 0x52;
inline constexpr std::uint8_t kTaskLogKey = 0xD5;

// Larger data files are refused rather than read: no data file comes near this.
inline constexpr std::int64_t kMostDataFileBytes = std::int64_t{256} << 20;

struct DataFileKind {
    const char* rootName;
    std::uint8_t key;
    // The most elements a file of the kind may hold as the program writes it back: a read charges
    // every record it makes by the elements its save writes (ElementReader.h, and ElementCounter.h
    // for the older layouts), and every attribute of the text as an element before it is parsed
    // (DataFileMarkup.h), so a file over the limit is refused as an unreadable one is, and what is
    // read can always be written back within the limit, with memory in proportion to it. What the
    // program adds to its files by itself drops the oldest entries instead (OldestOverLimit.h).
    std::int64_t mostElements;
    // The largest file of the kind that is read (kMostDataFileBytes), and so the most its save may
    // write: the texts a read keeps are charged by the bytes their save writes, escaped, and a save
    // that would write more fails (DataFileFrame.h).
    std::int64_t mostBytes = kMostDataFileBytes;
    // The most one text of the kind writes back, escaped: a file with a longer one is refused as
    // one over the limit is. For a task list, what a task's fields hold (a name, a folder, a
    // statement), so that a list read is one the program writes back within the time of a stop.
    std::int64_t mostTextBytes = kMostDataFileBytes;
};

// The longest text of a task, as its save writes it: a statement of a script task as large as the
// client library sends by default (16 MiB); a name or a folder far less (TaskFieldBounds.h).
inline constexpr std::int64_t kMostTaskTextBytes = std::int64_t{16} << 20;
// The largest task list read, and so the most its save writes: what a stop writes back within a
// second or two, with memory a few times that.
inline constexpr std::int64_t kMostTaskListBytes = std::int64_t{64} << 20;

// The limits, in elements written back. A task with its defaults writes 171 elements and one or more
// for each entry of its lists, a backup history entry 13 and one for each file, a log line or a log
// list entry 10, a server 19.
inline constexpr std::int64_t kMostTaskListElements = 2'000'000;    // some 10,000 tasks
inline constexpr std::int64_t kMostOptionsElements = 1'000;         // the options, 17
inline constexpr std::int64_t kMostServerListElements = 250'000;    // some 13,000 servers
inline constexpr std::int64_t kMostHistoryElements = 2'000'000;     // some 140,000 runs
inline constexpr std::int64_t kMostTaskLogListElements = 1'000'000; // some 100,000 log files
inline constexpr std::int64_t kMostTaskLogElements = 1'000'000;     // some 100,000 log lines

inline constexpr DataFileKind kTaskListFile{"VANTOREL_DVN_TASK_LIST", kTaskListKey, kMostTaskListElements,
                                            kMostTaskListBytes, kMostTaskTextBytes};
inline constexpr DataFileKind kSystemOptionsFile{"VANTOREL_DVN_SYSTEM_OPTIONS", kSystemOptionsKey,
                                                 kMostOptionsElements};
inline constexpr DataFileKind kServerListFile{"VANTOREL_DVN_SERVERS", kServerListKey,
                                              kMostServerListElements};
inline constexpr DataFileKind kBackupHistoryFile{"VANTOREL_DVN_BACKUP_HISTORY", kBackupHistoryKey,
                                                 kMostHistoryElements};
inline constexpr DataFileKind kTaskLogListFile{"VANTOREL_DVN_TASK_LOG_LIST", kTaskLogListKey,
                                               kMostTaskLogListElements};
inline constexpr DataFileKind kTaskLogFile{"VANTOREL_DVN_TASK_LOGS", kTaskLogKey, kMostTaskLogElements};
