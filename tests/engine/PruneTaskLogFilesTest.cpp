/*
 * Checks log pruning, which drops the oldest log files and their list entries once the newest
 * files' listed sizes reach the limit. Pruning does nothing when it is turned off or the limit is
 * 0, and it never deletes a path outside the logs folder. Sizes come from the list entries, not
 * from the files, since every file holds a single byte.
 */
#include "engine/PruneTaskLogFiles.h"
#include "support/TaskTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using testsupport::TaskTestEnvironment;

namespace {

// Log files of the given sizes in KB, oldest first, each with its list entry.
std::vector<STaskLogListItem> MakeLogFiles(const TaskTestEnvironment& environment,
                                           const std::vector<std::uint64_t>& sizesKB) {
    std::filesystem::create_directories(environment.LogsFolder());
    std::vector<STaskLogListItem> list;
    for (std::size_t i = 0; i < sizesKB.size(); ++i) {
        STaskLogListItem item;
        item.FILE_NAME = "task-" + std::to_string(i) + ".log";
        // The listed size in bytes is the size in KB times 1024, while the file on disk holds only
        // "x", so pruning must go by the list.
        item.FILE_SIZE = sizesKB[i] * 1024;
        testsupport::WriteWholeFile(environment.LogsFolder() + item.FILE_NAME, "x");
        list.push_back(item);
    }
    return list;
}

std::vector<std::string> Names(const std::vector<STaskLogListItem>& list) {
    std::vector<std::string> names;
    for (const auto& item : list)
        names.push_back(item.FILE_NAME);
    return names;
}

} // namespace

TEST(PruneTaskLogFiles, DeletesFromTheFileWhereTheNewestReachTheLimit) {
    struct Case {
        std::uint8_t logSize;
        std::int32_t maxKB;
        std::vector<std::uint64_t> sizesKB; // oldest first
        std::vector<std::string> kept;
    };
    // Summed from the newest file: 60, then 90, then 110 at task-0, which reaches 100, so task-0
    // goes; 150 reaches the limit at once, so every file goes; 2097152 KB is 2^31 bytes, so the
    // sum must not overflow 32 bits.
    const Case cases[] = {
        {1, 100, {20, 30, 60}, {"task-1.log", "task-2.log"}},
        {1, 100, {10, 20, 150}, {}},
        {1, 100, {10, 20, 30}, {"task-0.log", "task-1.log", "task-2.log"}},
        {1, 0, {500, 500}, {"task-0.log", "task-1.log"}},
        {0, 1, {500, 500}, {"task-0.log", "task-1.log"}},
        {1, 2097152, {1048576, 1048576, 1}, {"task-1.log", "task-2.log"}}, // 2 GB: beyond 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.maxKB << " KB, on " << int(c.logSize));
        TaskTestEnvironment environment;
        environment.SetOptions([&](SSystemOptions& options) {
            options.LOG_SIZE = c.logSize;
            options.LOG_MAX_SIZE = c.maxKB;
        });
        std::vector<STaskLogListItem> list = MakeLogFiles(environment, c.sizesKB);
        // The call returns 1 in every case, also when nothing is pruned.
        EXPECT_EQ(PruneTaskLogFiles(&list), 1);
        EXPECT_EQ(Names(list), c.kept);
        for (std::size_t i = 0; i < c.sizesKB.size(); ++i) {
            const std::string name = "task-" + std::to_string(i) + ".log";
            const bool kept = std::find(c.kept.begin(), c.kept.end(), name) != c.kept.end();
            // Each file must still exist exactly when its entry is kept.
            EXPECT_EQ(std::filesystem::exists(environment.LogsFolder() + name), kept) << name;
        }
    }
}

TEST(PruneTaskLogFiles, NeverDeletesOutsideTheLogsFolder) {
    TaskTestEnvironment environment;
    environment.SetOptions([](SSystemOptions& options) {
        options.LOG_SIZE = 1;
        options.LOG_MAX_SIZE = 1;
    });
    testsupport::WriteWholeFile(environment.DataFolder() + "tasks_pro.tsk", "keep");
    std::filesystem::create_directories(environment.LogsFolder() + "sub");
    std::vector<STaskLogListItem> list(3);
    list[0].FILE_NAME = "../tasks_pro.tsk";
    list[1].FILE_NAME = "sub";
    list[2].FILE_NAME = "..";
    for (auto& item : list)
        item.FILE_SIZE = 4096;
    PruneTaskLogFiles(&list);
    EXPECT_TRUE(list.empty()) << "the entries go even when their files cannot be deleted";
    EXPECT_TRUE(std::filesystem::exists(environment.DataFolder() + "tasks_pro.tsk"));
    EXPECT_TRUE(std::filesystem::is_directory(environment.LogsFolder() + "sub"));
}
