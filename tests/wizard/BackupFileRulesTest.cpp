// The plain rules of the backup file pages and their settings dialog: proposed names, the file
// ending switch, the file and folder tests, the name format rules and the keep numbers.

#include "wizard/backup/BackupFileRules.h"
#include "support/RepeatedText.h"
#include "support/TempFolder.h"
#include "wizard/backup/FileNameFormatRules.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace fs = std::filesystem;
using platform::DateTime;
using testsupport::TempFolder;

namespace {

TEST(BackupFileRules, TheBaseNameIsTheTaskNameOrACleanedNameWithTheTime) {
    // The time is fixed so each expected base name carries one known stamp.
    const DateTime now = DateTime::FromParts(2024, 3, 5, 9, 15, 7);
    // The padded, symbol-laden and all-slash names each lose characters, so each gets the time. A
    // name left empty after cleaning becomes "Default".
    const std::pair<const char*, const char*> cases[] = {
        {"Daily", "Daily"},           {"a/b", "ab_2024359157"},
        {"", "Default_2024359157"},   {"  padded ", "padded_2024359157"},
        {"x:y*z?", "xyz_2024359157"}, {"///", "Default_2024359157"},
    };
    for (const auto& [name, base] : cases)
        EXPECT_EQ(DefaultBackupBaseName(name, now), base) << name;
    // A name longer than a file name may be is cut at a whole letter, its time kept, with room for
    // ".sql" and a compression's ending.
    const std::string cyrillic = testsupport::RepeatedText("\xD0\xB6", 152) + "?";
    // The input is 152 two-byte repeats plus a '?': 305 bytes. Removing '?' calls for the time, so
    // 118 repeats (236 bytes) plus "_" and ten digits (11 bytes) make 247 bytes.
    EXPECT_EQ(DefaultBackupBaseName(cyrillic, now),
              testsupport::RepeatedText("\xD0\xB6", 118) + "_2024359157");
    // A clean name cut to 247 bytes gets no time. Cutting alone does not count as cleaning.
    EXPECT_EQ(DefaultBackupBaseName(std::string(250, 'a'), now), std::string(247, 'a'));
}

TEST(BackupFileRules, SwitchingTheFileTypeReplacesOnlyAKnownEnding) {
    // Only ".sql" and ".php" are replaced, in either letter case. Any other ending, or none, gets
    // the new ending added. "sql" without a dot is a name, not an ending. An empty path stays
    // empty.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/srv/b/night.sql", ".php", "/srv/b/night.php"},
        {"/srv/b/night.PHP", ".sql", "/srv/b/night.sql"},
        {"/srv/b/night.sql", ".sql", "/srv/b/night.sql"},
        {"/srv/backup", ".sql", "/srv/backup.sql"},
        {"/srv/b/x.dump", ".php", "/srv/b/x.dump.php"},
        {"sql", ".php", "sql.php"},
        {"", ".sql", ""},
    };
    for (const auto& [text, ending, result] : cases)
        EXPECT_EQ(ReplaceFileEnding(text, ending), result) << text;
}

TEST(BackupFileRules, AFileIsCreatableWhereItsFolderMayBeWrittenAndIsNeverTouched) {
    TempFolder folder;
    // The existing file is given no permissions at all. It still counts as creatable, because only
    // its folder is judged.
    const std::string existing = folder.File("kept.sql");
    testsupport::WriteWholeFile(existing, "old dump");
    ASSERT_EQ(::chmod(existing.c_str(), 0), 0);
    const auto before = fs::last_write_time(existing);
    fs::create_directory(folder.Path() / "sub");

    // A path naming a folder, a file in a missing folder, a relative path, an empty path and a
    // path under /proc/self are all refused.
    const std::pair<std::string, bool> cases[] = {
        {folder.File("new.sql"), true},
        {existing, true},
        {folder.File("missing/new.sql"), false},
        {folder.File("sub"), false},
        {folder.Folder(), false},
        {"relative/new.sql", false},
        {"", false},
        {"/proc/self/new.sql", false},
    };
    for (const auto& [path, creatable] : cases)
        EXPECT_EQ(IsFileCreatable(path), creatable) << path;
    // Why a file is refused: its folder is missing.
    const std::pair<std::string, std::string> missing[] = {
        {folder.File("missing/new.sql"), folder.Folder() + "missing/"},
        {folder.File("missing/deeper/new.sql"), folder.Folder() + "missing/deeper/"},
        {folder.File("new.sql"), ""},
        {folder.File("sub/new.sql"), ""},
        {existing + "/new.sql", existing + "/"},
        {"relative/new.sql", ""},
        {"", ""},
    };
    for (const auto& [path, folderMissing] : missing)
        EXPECT_EQ(MissingFolderOfFile(path), folderMissing) << path;
    // Nothing was created, and the existing file kept its bytes, time and mode.
    EXPECT_EQ(testsupport::FolderEntries(folder.Path()), (std::vector<std::string>{"kept.sql", "sub"}));
    EXPECT_EQ(testsupport::ReadWholeFile(existing), "old dump");
    EXPECT_EQ(fs::last_write_time(existing), before);
    EXPECT_EQ(fs::status(existing).permissions(), fs::perms::none);
}

TEST(BackupFileRules, AMissingFolderIsMadeOneLevelDeepAndAnUnwritableOneIsRefused) {
    TempFolder folder;
    // An existing folder, or one new level with or without a final '/', is accepted. Two missing
    // levels, a relative path and an empty path are refused.
    const std::pair<std::string, bool> cases[] = {
        {folder.Folder(), true},
        {folder.Folder() + "new/", true},
        {folder.Folder() + "also-new", true},
        {folder.Folder() + "no/such/parent/", false},
        {"/proc/self/", false},
        {"/proc/self/backups/", false},
        {"relative/", false},
        {"", false},
    };
    for (const auto& [path, accepted] : cases)
        EXPECT_EQ(CreateFolderIfMissing(path), accepted) << path;
    // Only the single-level folders were made. The refused nested path left nothing behind.
    EXPECT_EQ(testsupport::FolderEntries(folder.Path()), (std::vector<std::string>{"also-new", "new"}));
    EXPECT_TRUE(fs::is_directory(folder.Path() / "new"));
}

TEST(BackupFileRules, TheFolderChooserStartsAtTheFolderWithoutItsFinalSlash) {
    // Exactly one final '/' is removed, except from the root itself. WithFinalSlash adds a '/'
    // only where it is missing.
    EXPECT_EQ(FolderToBrowse("/srv/data/"), "/srv/data");
    EXPECT_EQ(FolderToBrowse("/"), "/");
    EXPECT_EQ(FolderToBrowse("/srv"), "/srv");
    EXPECT_EQ(WithFinalSlash("/srv"), "/srv/");
    EXPECT_EQ(WithFinalSlash("/srv/"), "/srv/");
}

TEST(FileNameFormatRules, EachModeRequiresAndRefusesItsMacros) {
    const char* invalid = "There are some invalid characters in the file name format!\n\n\\ / : * ? \" < > |";
    const char* database =
        "Please include %DATABASE% in the file name format when several databases are backed up.";
    // The format, the mode, whether several databases may be backed up, and the refusal.
    const std::tuple<const char*, std::uint8_t, bool, const char*> cases[] = {
        {"%HOST%_%DATE%", 2, false, "Please include %DATABASE% in the file name format."},
        {"%HOST%_%TABLE%", 3, false, nullptr},
        {"%HOST%_%TABLE%", 3, true, database},
        {"%TABLE%_%DATABASE%", 3, true, nullptr},
        {"%HOST%_%TABLE%_%database%", 3, true, database},
        {"%HOST%_%TABLE%_%TIME%", 1, false, "Please do not include %TABLE% in the file name format."},
        {"%DATABASE%_%TABLE%", 1, false, "Please do not include %DATABASE% in the file name format."},
        {"%DATABASE%_%TABLE%", 2, false, "Please do not include %TABLE% in the file name format."},
        {"%HOST%_%DATABASE%", 2, false, nullptr},
        {"%HOST%_%DATABASE%", 2, true, nullptr},
        {"%HOST%_%DATE%", 1, true, nullptr},
        {"%table%", 3, false, "Please include %TABLE% in the file name format."},
        {"%table%", 1, false, nullptr},
        {"backup 09:30", 1, false, invalid},
        {"a/b", 3, false, invalid},
        {"a\tb", 1, false, invalid},
        {"", 1, false, "Please enter the file name format."},
        {"   ", 1, false, nullptr},
        {"   ", 2, false, "Please include %DATABASE% in the file name format."},
        {"   ", 3, false, "Please include %TABLE% in the file name format."},
        {"%HOST%_%DATE%", 7, true, nullptr},
    };
    for (const auto& [format, mode, several, refusal] : cases) {
        // A null refusal means the format must be accepted, which is compared as nullopt.
        const auto expected = refusal ? std::optional<std::string>(refusal) : std::nullopt;
        EXPECT_EQ(FileNameFormatRefusal(format, mode, several), expected)
            << format << " mode " << int(mode) << (several ? " several" : " one");
    }
    // Spaces and tabs are trimmed at both ends, and an all-blank format becomes empty.
    EXPECT_EQ(TrimmedFormat("  %HOST%_x \t"), "%HOST%_x");
    EXPECT_EQ(TrimmedFormat("   "), "");
}

TEST(FileNameFormatRules, CountsLieInTheirRange) {
    // The bounds 1 and 10000 are inclusive. Leading zeros are read ("007" gives 7). Trailing
    // letters, a sign, a number too large to hold, and empty text are all refused.
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"1", 1},
        {"10000", 10000},
        {"0", std::nullopt},
        {"10001", std::nullopt},
        {"", std::nullopt},
        {"007", 7},
        {"12a", std::nullopt},
        {"99999999999999", std::nullopt},
        {"-5", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(CountInRange(text, 1, 10000), value) << text;
}

} // namespace
