// The one save of a data file of the folder of all users: under the folder's runner lock, and only
// over the bytes this program read or last wrote there.

#include "model/SharedFileSave.h"
#include "platform/RunnerLock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

using testsupport::ReadWholeFile;
using testsupport::WriteWholeFile;

TEST(SharedFileSave, WritesOnlyOverWhatWasReadAndOnlyUnderTheFoldersLock) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path, platform::RunnerLock& other)> meanwhile;
        SharedFileSave outcome;
    };
    const Case cases[] = {
        {"nobody changed it", [](const std::string&, platform::RunnerLock&) {}, SharedFileSave::Saved},
        {"another member changed it",
         [](const std::string& path, platform::RunnerLock&) { WriteWholeFile(path, "theirs"); },
         SharedFileSave::ChangedElsewhere},
        {"it is gone: nothing of another is lost",
         [](const std::string& path, platform::RunnerLock&) { std::filesystem::remove(path); },
         SharedFileSave::Saved},
        {"a FIFO stands in its place",
         [](const std::string& path, platform::RunnerLock&) {
             std::filesystem::remove(path);
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         },
         SharedFileSave::ChangedElsewhere},
        {"the service holds the folder",
         [](const std::string& path, platform::RunnerLock& other) {
             ASSERT_TRUE(other.Acquire(std::filesystem::path(path).parent_path().string() + "/", "dvnsvc"));
         },
         SharedFileSave::FolderHeld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder folder;
        const std::string path = folder.File("shared.dll");
        WriteWholeFile(path, "as read");
        std::optional<std::string> lastRead = DataFileBytesNow(path);
        ASSERT_EQ(lastRead, "as read");
        platform::RunnerLock other;
        c.meanwhile(path, other);
        bool lockedWhileWriting = false;
        const SharedFileSaveResult result = SaveOverWhatWasRead(folder.Folder(), path, lastRead, [&] {
            lockedWhileWriting =
                platform::RunnerLock::CurrentHolder(folder.Folder()).name == kSharedListEditorName;
            std::filesystem::remove(path);
            WriteWholeFile(path, "mine");
            return true;
        });
        EXPECT_EQ(result.outcome, c.outcome);
        if (c.outcome == SharedFileSave::Saved) {
            EXPECT_TRUE(lockedWhileWriting);
            EXPECT_EQ(ReadWholeFile(path), "mine");
            EXPECT_EQ(lastRead, "mine") << "the next save goes over what this one wrote";
        } else {
            EXPECT_EQ(lastRead, "as read");
        }
        if (c.outcome == SharedFileSave::FolderHeld) {
            EXPECT_EQ(result.holder.name, "dvnsvc");
        }
    }
}

} // namespace
