#pragma once
// The test side of the older binary files: a little-endian writer and writers of every layout,
// coded from the layout descriptions on their own (nothing here uses the readers' code), so that
// the tests hand the readers files as the older program versions wrote them.

#include "model/CTaskItem.h"
#include "model/SSystemOptions.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace legacytest {

// Appends values little-endian.
class LegacyBytes {
public:
    LegacyBytes& Byte(std::uint8_t value);
    LegacyBytes& U16(std::uint16_t value);
    LegacyBytes& U32(std::uint32_t value);
    LegacyBytes& I32(std::int32_t value) { return U32(static_cast<std::uint32_t>(value)); }
    LegacyBytes& U64(std::uint64_t value);
    LegacyBytes& Raw(const std::string& bytes);
    LegacyBytes& Time(const STaskTime& time);
    // The length, then every byte ^ key (0: as it is).
    LegacyBytes& Text(const std::string& text, std::uint8_t key);
    template <std::size_t N> LegacyBytes& Flags(const std::array<std::uint8_t, N>& flags) {
        for (std::uint8_t flag : flags)
            Byte(flag);
        return *this;
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// The signature of task-list layout 1 to 7.
std::uint32_t LayoutSignature(int layout);

// One task record of layout 2 to 7, both task signatures included, holding what that layout
// stores of task. Every count written is the number of entries that follow, except a stored count
// of less than 0 over an empty list, which is written as it is.
std::string TaskRecord(int layout, const CTaskItem& task);

// A task of the oldest layout: the head, servers, schedule and script come from task (its
// TASK_TYPE is not written: kind stands in its place); the rest is the old option data.
struct OldestTask {
    CTaskItem task;
    std::uint8_t kind = 1;
    std::uint8_t records = 1;
    std::uint8_t structure = 1;
    std::uint8_t backupType = 2;
    std::uint8_t output = 1;
    std::string backupFile;
    std::string folder;
    std::vector<std::pair<std::string, std::string>> tables; // database, table
    std::int32_t weekday = 1;
    std::int32_t monthDay = 1;
};
std::string OldestTaskRecord(const OldestTask& old);

// File head (signature, count of records) and the records.
std::string TaskListFile(std::uint32_t signature, const std::vector<std::string>& records);

// A server record of the older server lists (signature 0xBFDFAEBA, 0xCABDF9E0 or 0xDABDFE9A).
std::string ServerListRecord(std::uint32_t signature, const SMySQLServer& server);

// The older options file, signature included.
std::string OptionsFile(const SSystemOptions& options);

} // namespace legacytest
