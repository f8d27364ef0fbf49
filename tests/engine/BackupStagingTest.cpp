// Where a run's files wait until they are whole, and how they take their final names.

#include "engine/backup/CBackupStaging.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stages a file for the final path with the bytes and publishes it; the rule's answer is `replace`,
// and every name it was asked about is kept in `asked`.
struct SPublished {
    bool published = false;
    std::string finalPath;
    std::vector<std::string> asked;
};

SPublished StageAndPublish(const std::string& finalPath, const std::string& bytes, bool replace) {
    SPublished result;
    CBackupStaging staging([&](const std::string& path) {
        result.asked.push_back(path);
        return replace;
    });
    CDumpFile file;
    EXPECT_TRUE(staging.Open(file, finalPath));
    EXPECT_TRUE(file.Write(bytes));
    EXPECT_TRUE(file.Close());
    std::string failure;
    result.published = staging.Publish(file.Path(), result.finalPath, failure);
    EXPECT_EQ(failure, "");
    return result;
}

} // namespace

// The rule reads the task's history: it is asked only about a name that something has already, so a
// run whose names are free never reads the history to publish its files.
TEST(BackupStaging, TheReplaceRuleIsAskedOnlyAboutANameThatIsTaken) {
    struct Case {
        const char* name;
        bool taken;
        bool replace;
        std::vector<std::string> asked; // file names below the folder
        std::string publishedAs;
        std::string oldFileHolds; // the bytes at the name afterwards
    };
    const std::vector<Case> cases{
        {"a free name", false, true, {}, "db.sql", "new"},
        {"a taken name the run may replace", true, true, {"db.sql"}, "db.sql", "new"},
        {"a taken name the run may not replace", true, false, {"db.sql"}, "db_2.sql", "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder folder;
        if (c.taken)
            testsupport::WriteWholeFile(folder.File("db.sql"), "old");
        const SPublished published = StageAndPublish(folder.File("db.sql"), "new", c.replace);
        ASSERT_TRUE(published.published);
        std::vector<std::string> asked;
        for (const std::string& name : c.asked)
            asked.push_back(folder.File(name));
        EXPECT_EQ(published.asked, asked);
        EXPECT_EQ(published.finalPath, folder.File(c.publishedAs));
        EXPECT_EQ(testsupport::ReadWholeFile(folder.File("db.sql")), c.oldFileHolds);
        EXPECT_EQ(testsupport::ReadWholeFile(folder.File(c.publishedAs)), "new");
    }
}
