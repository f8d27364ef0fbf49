// An options file or server list that start-up's load could not read (bytes of no known layout, a
// current file that does not parse, a damaged older file, a read error) is never saved over without
// a copy: the first save after the failed load keeps the original beside it as "<name>.bak" (never
// over an earlier copy with other bytes), and the save goes on so that no edit is lost.

#include "LegacyTestFiles.h"
#include "legacy/LoadDataFiles.h"
#include "model/DataFileFrame.h"
#include "model/KeptDataFiles.h"
#include "model/ServerListFile.h"
#include "model/SystemOptionsFile.h"
#include "platform/ExclusiveFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

using namespace legacytest;
using testsupport::ReadWholeFile;

namespace {

const std::string kFrameStart("\xC7\xFE\xBD\xFA", 4);

struct DataFile {
    const char* name;
    std::function<int()> load;
    std::function<int()> save;
};

const DataFile kOptions{"opt_pro.dll", LoadSystemOptions, SaveSystemOptions};
const DataFile kServers{"myserver.dll", LoadServerList, SaveServerList};

class UnreadDataFiles : public LegacyFilesTest {
protected:
    void TearDown() override {
        SetSystemOptions(SSystemOptions());
        g_ServerList.clear();
    }

    static unsigned Mode(const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
    }

    // The names beside path that start with its name and ".bak".
    std::vector<std::string> KeptNames(const std::string& path) const {
        std::vector<std::string> names;
        const std::string prefix = std::filesystem::path(path).filename().string() + ".bak";
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Folder()))
            if (entry.path().filename().string().starts_with(prefix))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

std::string OlderServerList() {
    SMySQLServer server;
    server.CONNECTION_NAME = "older";
    server.SERVER = "db.example";
    return LegacyBytes().U32(0xCABDF9E0).Raw(ServerListRecord(0xCABDF9E0, server)).Bytes();
}

std::string OlderOptions() {
    SSystemOptions options;
    options.USERNAME = "older";
    return OptionsFile(options);
}

} // namespace

TEST_F(UnreadDataFiles, TheFirstSaveAfterAFailedLoadKeepsTheOriginalAside) {
    struct Case {
        const char* what;
        const DataFile& file;
        std::string bytes;
        std::optional<std::string> earlierCopy; // what "<name>.bak" holds before the run
        const char* keptAs;
    } cases[] = {
        {"options of no known layout", kOptions, "foreign file", std::nullopt, ".bak"},
        {"options that do not parse", kOptions, kFrameStart + "not the options", std::nullopt, ".bak"},
        {"damaged older options", kOptions, OlderOptions().substr(0, 30), std::nullopt, ".bak"},
        {"options beside a copy of other bytes", kOptions, "foreign file", "an earlier copy", ".bak.2"},
        {"options beside a copy of the same bytes", kOptions, "foreign file", "foreign file", ".bak"},
        {"server list of no known layout", kServers, "\x01\x02\x03\x04 servers", std::nullopt, ".bak"},
        {"server list that does not parse", kServers, kFrameStart + "not a server list", std::nullopt,
         ".bak"},
        {"damaged older server list", kServers, OlderServerList().substr(0, OlderServerList().size() - 1),
         std::nullopt, ".bak"},
        {"server list beside a copy of other bytes", kServers, kFrameStart + "not a server list",
         "an earlier copy", ".bak.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = m_dir.File(c.file.name);
        for (const std::string& name : KeptNames(path))
            std::filesystem::remove(m_dir.File(name));
        Write(c.file.name, c.bytes);
        if (c.earlierCopy)
            Write(std::string(c.file.name) + ".bak", *c.earlierCopy);

        ASSERT_EQ(c.file.load(), 0);
        EXPECT_EQ(ReadWholeFile(path), c.bytes) << "the load leaves the file";
        ASSERT_EQ(c.file.save(), 1) << "the save goes on";

        const std::string kept = path + c.keptAs;
        EXPECT_EQ(ReadWholeFile(kept), c.bytes);
        if (c.earlierCopy != c.bytes) {
            EXPECT_EQ(Mode(kept), 0600u) << "written now";
        }
        if (c.earlierCopy) {
            EXPECT_EQ(ReadWholeFile(path + ".bak"), *c.earlierCopy) << "an earlier copy stays as it is";
        }
        EXPECT_EQ(ReadWholeFile(path).substr(0, 4), kFrameStart);
        const std::vector<std::string> keptNames = KeptNames(path);

        ASSERT_EQ(c.file.save(), 1);
        EXPECT_EQ(KeptNames(path), keptNames) << "the copy is kept once, not of the file the save wrote";
        EXPECT_EQ(ReadWholeFile(kept), c.bytes);
        EXPECT_EQ(c.file.load(), 1) << "the saved file reads";
    }
}

// A file that was read, a missing one, and one whose failure a later load of the same path undid
// are saved over without a copy, as before.
TEST_F(UnreadDataFiles, AFileThatWasReadIsSavedWithoutACopy) {
    for (const DataFile& file : {kOptions, kServers}) {
        SCOPED_TRACE(file.name);
        const std::string path = m_dir.File(file.name);
        EXPECT_EQ(file.load(), 0) << "missing";
        ASSERT_EQ(file.save(), 1);
        const std::string saved = ReadWholeFile(path);

        ASSERT_EQ(file.load(), 1);
        ASSERT_EQ(file.save(), 1);
        Write(file.name, kFrameStart + "damaged");
        ASSERT_EQ(file.load(), 0);
        Write(file.name, saved);
        ASSERT_EQ(file.load(), 1) << "a later load reads the same path";
        ASSERT_EQ(file.save(), 1);
        EXPECT_EQ(KeptNames(path), std::vector<std::string>{});
    }
}

// A file that could not be opened at start (held by another program) is kept aside once it can be
// read; while its bytes cannot be read for the copy, a save leaves it as it is.
TEST_F(UnreadDataFiles, ASaveLeavesTheFileWhileNoCopyCanBeMade) {
    for (const DataFile& file : {kOptions, kServers}) {
        SCOPED_TRACE(file.name);
        const std::string path = m_dir.File(file.name);
        ASSERT_EQ(file.save(), 1);
        const std::string original = ReadWholeFile(path);
        platform::ExclusiveFile holder;
        ASSERT_TRUE(holder.Open(path, platform::ExclusiveFile::Mode::Read));

        EXPECT_EQ(file.load(), 0) << "a read error";
        EXPECT_EQ(file.save(), 0) << "no copy can be made while the file cannot be read";
        EXPECT_EQ(KeptNames(path), std::vector<std::string>{});
        holder.Close();
        EXPECT_EQ(ReadWholeFile(path), original);

        ASSERT_EQ(file.save(), 1);
        EXPECT_EQ(ReadWholeFile(path + ".bak"), original);
    }
}

// A runner's start keeps a file it could not read aside at once and learns the copy's name, so that
// it can tell the user where the original is; the saves after it then write the file without
// another copy. A file that was read gives nothing to say, and one whose bytes cannot be read for
// the copy stays noted (its saves leave it).
TEST_F(UnreadDataFiles, AStartKeepsAnUnreadFileAsideAtOnceAndLearnsWhere) {
    struct Case {
        const char* what;
        const DataFile& file;
        std::optional<std::string> bytes; // nothing: a file that was read
        std::optional<std::string> earlierCopy;
        const char* keptAs; // "" when nothing is kept
    } cases[] = {
        {"options cut short", kOptions, OlderOptions().substr(0, OlderOptions().size() - 30), std::nullopt,
         ".bak"},
        {"server list beside a copy of other bytes", kServers, kFrameStart + "not a server list",
         "an earlier copy", ".bak.2"},
        {"options that were read", kOptions, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = m_dir.File(c.file.name);
        for (const std::string& name : KeptNames(path))
            std::filesystem::remove(m_dir.File(name));
        if (c.bytes)
            Write(c.file.name, *c.bytes);
        else
            ASSERT_EQ(c.file.save(), 1);
        if (c.earlierCopy)
            Write(std::string(c.file.name) + ".bak", *c.earlierCopy);
        const std::string before = ReadWholeFile(path);

        ASSERT_EQ(c.file.load(), c.bytes ? 0 : 1);
        const SUnreadFileKept kept = KeepUnreadFileAsideNow(path);
        EXPECT_EQ(kept.unread, c.bytes.has_value());
        EXPECT_EQ(kept.keptAs, *c.keptAs ? path + c.keptAs : "");
        EXPECT_EQ(ReadWholeFile(path), before) << "the file itself stays until a save";
        if (c.bytes) {
            EXPECT_EQ(ReadWholeFile(kept.keptAs), *c.bytes);
        }
        const std::vector<std::string> keptNames = KeptNames(path);

        ASSERT_EQ(c.file.save(), 1);
        EXPECT_EQ(KeptNames(path), keptNames) << "no second copy";
        EXPECT_EQ(c.file.load(), 1);
    }

    const std::string path = m_dir.File(kServers.name);
    platform::ExclusiveFile holder;
    ASSERT_TRUE(holder.Open(path, platform::ExclusiveFile::Mode::Read));
    EXPECT_EQ(kServers.load(), 0) << "a read error";
    const SUnreadFileKept kept = KeepUnreadFileAsideNow(path);
    EXPECT_TRUE(kept.unread);
    EXPECT_EQ(kept.keptAs, "");
    EXPECT_TRUE(IsUnreadDataFile(path)) << "still noted: its saves leave it";
    EXPECT_EQ(kServers.save(), 0);
    holder.Close();
}
