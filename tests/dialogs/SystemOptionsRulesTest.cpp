/*
 * Tests the Options rules that need no widgets: the log size limit and the checks on hot key
 * modifiers, the backup folder and the notice URL. It also covers how the login password is stored
 * and the mapping between stored formats and radio ids. Each refusal names the control to focus
 * through controlId. The Work-for tests build real files, FIFOs and a symbolic link in temporary
 * folders. FifoReleaser lets a FIFO go after thirty seconds, so a copy blocked on one fails the
 * test instead of hanging it.
 */
#include "dialogs/SystemOptionsRules.h"
#include "dialogs/WorkForCopy.h"
#include "model/AppFolders.h"
#include "model/LoginPasswordHash.h"
#include "platform/desktop/VirtualKey.h"
#include "support/FifoReleaser.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

using namespace system_options_ids;

// ReadLogMaxSize gives an int32 size in 1..100000 or one fixed refusal. 4294967297 is 2^32+1, and
// its refusal shows the value is not wrapped to 1. 00010 reads as decimal 10.
TEST(SystemOptionsRulesTest, LogMaxSizeRange) {
    const FieldRefusal refusal{"Please enter the maximum size between 1 and 100000.", kMaximumSizeEdit};
    struct Case {
        const char* text;
        // Zero can mark a refusal only because 0 is outside the accepted range.
        int size; // 0: refused
    } cases[] = {{"", 0},           {"0", 0}, {"100001", 0},      {"999999", 0},
                 {"4294967297", 0}, {"1", 1}, {"100000", 100000}, {"00010", 10}};
    for (const Case& c : cases) {
        const auto result = ReadLogMaxSize(c.text);
        if (c.size)
            EXPECT_EQ(std::get<std::int32_t>(result), c.size) << c.text;
        else
            EXPECT_EQ(std::get<FieldRefusal>(result), refusal) << c.text;
    }
}

// A hot key is taken only when Control, Alt or HOTKEYF_EXT is among its modifiers. No modifier, or
// Shift alone, is refused, while Shift combined with an accepted one still passes.
TEST(SystemOptionsRulesTest, HotKeyNeedsCtrlAltOrSuper) {
    using namespace platform::ui;
    const struct {
        std::uint32_t modifiers;
        bool taken;
    } cases[] = {{0, false},
                 {HOTKEYF_SHIFT, false},
                 {HOTKEYF_CONTROL, true},
                 {HOTKEYF_ALT, true},
                 {HOTKEYF_EXT, true},
                 {HOTKEYF_SHIFT | HOTKEYF_CONTROL, true},
                 {HOTKEYF_SHIFT | HOTKEYF_EXT, true}};
    for (const auto& c : cases) {
        const std::optional<FieldRefusal> refusal = RefuseHotKeyModifiers(c.modifiers);
        // !refusal is true when no refusal came back, which must match taken.
        EXPECT_EQ(!refusal, c.taken) << c.modifiers;
        if (refusal) {
            EXPECT_EQ(refusal->controlId, kHotKey);
        }
    }
}

// An empty backup folder is taken; otherwise the text must start with a slash. Relative, dot,
// tilde and leading-space paths are refused as typed, with no expansion or trimming.
TEST(SystemOptionsRulesTest, BackupFolderEmptyOrFull) {
    const struct {
        const char* folder;
        bool taken;
    } cases[] = {{"", true},
                 {"/srv/backups/", true},
                 {"/", true},
                 {"relative dir", false},
                 {"./backups/", false},
                 {"~/backups/", false},
                 {" /srv/", false}};
    for (const auto& c : cases) {
        const std::optional<FieldRefusal> refusal = RefuseBackupFolder(QString::fromUtf8(c.folder));
        EXPECT_EQ(!refusal, c.taken) << c.folder;
        if (refusal) {
            EXPECT_EQ(refusal->controlId, kBackupFolder);
        }
    }
}

// Only http or https URLs with a host are taken, and the scheme is matched without regard to case.
// An empty field is taken. Other schemes, a missing scheme and an empty host are refused.
TEST(SystemOptionsRulesTest, NoticeScriptUrlEmptyOrHttp) {
    const struct {
        const char* url;
        bool taken;
    } cases[] = {{"", true},
                 {"https://www.example.com/scripts/email.php", true},
                 {"http://192.168.1.5:8080/notice.php?key=a", true},
                 {"HTTPS://example.org/n.php", true},
                 {"file:///etc/shadow", false},
                 {"ftp://example.org/n.php", false},
                 {"www.example.com/email.php", false},
                 {"https://", false},
                 {"http:///notice.php", false},
                 {"javascript:alert(1)", false}};
    for (const auto& c : cases) {
        const std::optional<FieldRefusal> refusal = RefuseNoticeScriptUrl(QString::fromUtf8(c.url));
        EXPECT_EQ(!refusal, c.taken) << c.url;
        if (refusal) {
            EXPECT_EQ(refusal->controlId, kScriptUrl);
        }
    }
}

// StoredLoginPassword returns the value to keep. It is empty when there is no user name, and the
// old hash when nothing is typed. Otherwise it is a fresh hash of the typed text, which checks
// against the new password and not against the old one.
TEST(SystemOptionsRulesTest, LoginPasswordKeptHashedOrCleared) {
    const std::string stored = HashLoginPassword("old");
    EXPECT_EQ(StoredLoginPassword("", "typed", stored), "");     // no user name: no password
    EXPECT_EQ(StoredLoginPassword("admin", "", stored), stored); // nothing typed: kept
    const std::string typed = StoredLoginPassword("admin", "new pass", stored);
    EXPECT_TRUE(IsLoginPasswordHash(typed));
    EXPECT_TRUE(CheckLoginPassword("new pass", typed));
    EXPECT_FALSE(CheckLoginPassword("old", typed));
}

// Date formats 1 to 3 map to their radios, and any other value falls back to kDateFormat1. The
// reverse maps an unknown radio id such as -1 to 1. Time formats follow the same fallback.
TEST(SystemOptionsRulesTest, FormatRadios) {
    const std::pair<std::uint8_t, int> dates[] = {
        {1, kDateFormat1}, {2, kDateFormat2}, {3, kDateFormat3}, {0, kDateFormat1}, {9, kDateFormat1}};
    for (auto [format, radio] : dates)
        EXPECT_EQ(RadioOfDateFormat(format), radio) << int(format);
    EXPECT_EQ(DateFormatOfRadio(kDateFormat2), 2);
    EXPECT_EQ(DateFormatOfRadio(kDateFormat3), 3);
    EXPECT_EQ(DateFormatOfRadio(-1), 1);
    EXPECT_EQ(RadioOfTimeFormat(2), kTimeFormat2);
    EXPECT_EQ(RadioOfTimeFormat(7), kTimeFormat1);
    EXPECT_EQ(TimeFormatOfRadio(kTimeFormat2), 2);
    EXPECT_EQ(TimeFormatOfRadio(-1), 1);
}

// The source holds every DataFolderFiles name plus one file not on that list, and the target
// already holds myserver.dll. The copy returns only the names it wrote, in that order, and leaves
// the existing file's content alone. It skips the file not on the list, creates the Data, Logs and
// History subfolders, and gives a copied file owner read and write only.
TEST(SystemOptionsRulesTest, WorkForCopyTakesOnlyMissingFiles) {
    testsupport::TempFolder from, to;
    for (const std::string& name : DataFolderFiles())
        std::ofstream(from.File(name)) << "from " << name;
    std::ofstream(from.File("zlib1.dll")) << "not a data file";
    std::ofstream(to.File("myserver.dll")) << "kept";
    const std::vector<std::string> copied = CopyMissingDataFiles(from.Folder(), to.Folder());
    EXPECT_EQ(copied, (std::vector<std::string>{"tasks_pro.tsk", "opt_pro.dll"}));
    std::ifstream kept(to.File("myserver.dll"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    EXPECT_FALSE(std::filesystem::exists(to.File("zlib1.dll")));
    for (const char* sub : {"Data", "Logs", "History"})
        EXPECT_TRUE(std::filesystem::is_directory(to.Path() / sub)) << sub;
    // Masking with perms::all drops the type bits, so only the mode bits are compared.
    EXPECT_EQ(std::filesystem::status(to.File("tasks_pro.tsk")).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// The Work-for switch reads the files it copies as every data file is read: a FIFO or a link at a
// data file's name, in either folder, is passed over at once (the Options window would wait on a
// FIFO for good), and nothing is written from it. (Should the switch wait there all the same, the
// FIFO is let go after half a minute, so that the test fails instead of hanging.)
TEST(SystemOptionsRulesTest, WorkForCopyNeverWaitsOnAFifoNorFollowsALink) {
    using namespace std::chrono_literals;
    // elsewhere holds a file outside both folders that is reachable only through the link.
    testsupport::TempFolder from, to, elsewhere;
    std::ofstream(elsewhere.File("secret")) << "another account's file";
    // The FIFO takes the task list's name and the link takes the options file's name. Both data
    // names are therefore not regular files in the source, and nothing may be copied.
    ASSERT_EQ(::mkfifo(from.File("tasks_pro.tsk").c_str(), 0666), 0);
    std::filesystem::create_symlink(elsewhere.File("secret"), from.File("opt_pro.dll"));
    {
        const testsupport::FifoReleaser releaser(from.File("tasks_pro.tsk"), 30s);
        // An empty list means neither name was copied. Released false shows the copy returned
        // before the thirty seconds ran out.
        EXPECT_EQ(CopyMissingDataFiles(from.Folder(), to.Folder()), std::vector<std::string>{});
        EXPECT_FALSE(releaser.Released()) << "the copy waited on the FIFO";
    }
    EXPECT_FALSE(std::filesystem::exists(to.File("tasks_pro.tsk")));
    EXPECT_FALSE(std::filesystem::exists(to.File("opt_pro.dll")));

    // The task list taken over another: a FIFO on either side refuses it at once, and leaves it.
    std::ofstream(to.File("tasks_pro.tsk")) << "theirs";
    {
        const testsupport::FifoReleaser releaser(from.File("tasks_pro.tsk"), 30s);
        // ReplaceDataFileKeepingCopy returns false when the source name is a FIFO, even though the
        // target holds a regular file.
        EXPECT_FALSE(ReplaceDataFileKeepingCopy(from.Folder(), to.Folder(), "tasks_pro.tsk"));
        EXPECT_FALSE(releaser.Released()) << "the switch waited on the FIFO";
    }
    // The roles are then swapped: the source gets a regular file and the target name becomes a
    // FIFO.
    std::filesystem::remove(from.File("tasks_pro.tsk"));
    std::ofstream(from.File("tasks_pro.tsk")) << "ours";
    std::filesystem::remove(to.File("tasks_pro.tsk"));
    ASSERT_EQ(::mkfifo(to.File("tasks_pro.tsk").c_str(), 0666), 0);
    {
        const testsupport::FifoReleaser releaser(to.File("tasks_pro.tsk"), 30s);
        EXPECT_FALSE(ReplaceDataFileKeepingCopy(from.Folder(), to.Folder(), "tasks_pro.tsk"));
        EXPECT_FALSE(releaser.Released()) << "the switch waited on the FIFO";
    }
    // The refused switch leaves the target FIFO in place, neither replaced nor removed.
    EXPECT_TRUE(std::filesystem::is_fifo(to.File("tasks_pro.tsk")));
}

} // namespace
