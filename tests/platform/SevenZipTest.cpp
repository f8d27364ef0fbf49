/*
 * Exercises platform::SevenZip against the installed 7z program and against small shell scripts
 * installed under the name 7z. It checks round trips for 7z and zip with and without passwords,
 * the encryption the real archiver reports, passwords refused before running, error wording,
 * replacing rather than appending, removal of failed or temporary archives, argument quoting, the
 * password on standard input, stopping, file mode and compression level. Results are judged
 * through Ok, status, Reason, exitCode and output. FilesIn on the folder afterwards proves nothing
 * extra was left behind. Several checks read the text of the real archiver's "l -slt" listing.
 */
#include "platform/SevenZip.h"
#include "support/Process.h"
#include "support/ScopedUmask.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>

using platform::SevenZip;
using testsupport::ReadWholeFile;
using testsupport::TempFolder;
using testsupport::WriteWholeFile;
namespace fs = std::filesystem;

namespace {

// An empty folder makes Locate search PATH alone; gtest's ASSERT macros cannot be used in a
// function that returns a value, so a missing program is only recorded here and the calls that
// follow fail on their own.
SevenZip Archiver() {
    std::string program = SevenZip::Locate("");
    EXPECT_FALSE(program.empty()) << "7z (p7zip-full) is not installed";
    return SevenZip(program);
}

// Sorted so a comparison with a literal vector does not depend on directory order; subfolders such
// as out are listed too, which is why tests compare before creating them.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Adds a sh interpreter line and mode 0755 so the file can be run as the program SevenZip is
// given.
void WriteScript(const std::string& path, const std::string& body) {
    WriteWholeFile(path, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
}

} // namespace

TEST(SevenZip, PacksAndUnpacksBothFormatsWithAndWithoutPassword) {
    SevenZip zip = Archiver();
    // Four combinations, each in a fresh TempFolder so archives and out folders never mix.
    for (std::string type : {"7z", "zip"}) {
        for (std::string password : {"", "pass word"}) {
            SCOPED_TRACE(type + " password '" + password + "'");
            TempFolder dir;
            WriteWholeFile(dir.File("a.sql"), "INSERT INTO t VALUES (1);\n");
            WriteWholeFile(dir.File("b.sql"), std::string(100000, 'x'));
            std::string archive = dir.File("out." + type);
            auto packed = zip.Pack(archive, type, {dir.File("a.sql"), dir.File("b.sql")}, password);
            ASSERT_TRUE(packed.Ok()) << packed.output;
            EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"a.sql", "b.sql", "out." + type}))
                << "no temporary file is left";

            // The standard tool sees the type asked for (given the password, which a 7z archive
            // needs even for its list).
            auto listed = testsupport::RunProcess({zip.Program(), "l", "-slt", "-p" + password, archive});
            // The -slt listing prints a "Type = 7z" or "Type = zip" line for the archive itself.
            EXPECT_NE(listed.output.find("Type = " + type), std::string::npos) << listed.output;

            fs::create_directory(dir.Path() / "out");
            if (!password.empty()) {
                // Both an empty and a wrong password must fail before the right one is tried in
                // the same out folder.
                EXPECT_FALSE(zip.Unpack(archive, dir.File("out"), "").Ok()) << "encrypted without a password";
                EXPECT_FALSE(zip.Unpack(archive, dir.File("out"), "wrong").Ok());
            }
            auto unpacked = zip.Unpack(archive, dir.File("out"), password);
            ASSERT_TRUE(unpacked.Ok()) << unpacked.output;
            EXPECT_EQ(ReadWholeFile(dir.File("out/a.sql")), "INSERT INTO t VALUES (1);\n");
            EXPECT_EQ(ReadWholeFile(dir.File("out/b.sql")), std::string(100000, 'x'));
        }
    }
}

// What the standard archiver shows of a password archive to someone without the password: a 7z
// archive not even its file names, a zip archive its names but only AES-256 encrypted content; the
// older forms (ZipCrypto, 7z names in the clear) still unpack with the password.
TEST(SevenZip, PasswordArchivesUseAesAndHide7zNamesOlderFormsStillUnpack) {
    SevenZip zip = Archiver();
    TempFolder dir;
    const std::string content = "INSERT INTO cards VALUES ('4111 1111 1111 1111');\n";
    WriteWholeFile(dir.File("customer_cards.sql"), content);
    const std::string file = dir.File("customer_cards.sql");
    struct Case {
        std::string name;
        bool ours;                         // packed by Pack, else an older form by the archiver itself
        std::vector<std::string> switches; // for the older form
        bool namesHidden;
        std::string method; // in the item's method, as "7z l -slt" shows it
    } cases[] = {
        {"new.7z", true, {}, true, "7zAES"},
        {"new.zip", true, {}, false, "AES-256"},
        {"old.7z", false, {"-pse cret", "-mhe=off"}, false, "7zAES"},
        {"old.zip", false, {"-pse cret", "-mem=ZipCrypto"}, false, "ZipCrypto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string archive = dir.File(c.name);
        if (c.ours) {
            // substr(4) drops "new." from the name, so "new.7z" gives "7z" and "new.zip" gives
            // "zip".
            auto packed = zip.Pack(archive, c.name.substr(4), {file}, "se cret");
            ASSERT_TRUE(packed.Ok()) << packed.output;
        } else {
            // The archiver's own "a" command, with -y answering its questions and -bd turning off
            // the progress indicator; the switches then set the password and choose unencrypted 7z
            // headers or zip's older ZipCrypto method.
            std::vector<std::string> argv{zip.Program(), "a", "-y", "-bd"};
            argv.insert(argv.end(), c.switches.begin(), c.switches.end());
            argv.push_back(archive);
            argv.push_back(file);
            auto packed = testsupport::RunProcess(argv);
            ASSERT_EQ(packed.exitCode, 0) << packed.output;
        }

        // Without the password (standard input empty, so a question for it gets no answer).
        auto listed = testsupport::RunProcess({zip.Program(), "l", "-slt", archive});
        // Only new.7z encrypts its headers, so its listing fails without the password and shows no
        // name; the others still show the name and the method.
        if (c.namesHidden) {
            EXPECT_NE(listed.exitCode, 0) << listed.output;
            EXPECT_EQ(listed.output.find("customer_cards"), std::string::npos) << listed.output;
        } else {
            EXPECT_NE(listed.output.find("customer_cards"), std::string::npos) << listed.output;
            EXPECT_NE(listed.output.find(c.method), std::string::npos) << listed.output;
        }
        const std::string out = dir.File("out-" + c.name);
        fs::create_directory(out);
        auto extracted = testsupport::RunProcess({zip.Program(), "x", "-y", "-o" + out, archive});
        // Plain extraction without a password must fail and must not yield the original content.
        EXPECT_NE(extracted.exitCode, 0) << extracted.output;
        EXPECT_NE(ReadWholeFile(out + "/customer_cards.sql"), content);
        // An empty and a wrong password must both be classified as kPasswordFailure, for every
        // case including the older forms.
        for (const std::string password : {"", "wrong"}) {
            const auto refused = zip.Unpack(archive, out, password);
            EXPECT_FALSE(refused.Ok());
            EXPECT_EQ(refused.Reason(), SevenZip::kPasswordFailure)
                << "password '" << password << "': " << refused.output;
        }

        // With it.
        auto unpacked = zip.Unpack(archive, out, "se cret");
        ASSERT_TRUE(unpacked.Ok()) << unpacked.output;
        EXPECT_EQ(ReadWholeFile(out + "/customer_cards.sql"), content);
        // For new.7z this is the only method check, since its listing without the password failed.
        if (c.ours) {
            auto shown = testsupport::RunProcess({zip.Program(), "l", "-slt", "-pse cret", archive});
            EXPECT_NE(shown.output.find(c.method), std::string::npos) << shown.output;
        }
    }
}

// A password the archiver cannot take is refused in words before it runs: a line break for any
// type, a character beyond ASCII for zip (which the archiver refuses with E_INVALIDARG), while 7z
// takes any UTF-8 password.
TEST(SevenZip, PasswordsTheArchiverCannotTakeAreRefusedInWords) {
    struct Case {
        std::string type, password;
        std::string problem; // "" when taken
    } cases[] = {
        {"zip", "p\xC3\xA4sswort", "the zip format takes an archive password of ASCII characters only"},
        {"zip", "\xE2\x82\xAC", "the zip format takes an archive password of ASCII characters only"},
        {"zip", "ascii ~!@#$%^&*()_+-=[]{};'\\:\",./<>?`|", ""},
        {"7z", "p\xC3\xA4sswort \xE2\x82\xAC \xF0\x9F\x94\x91", ""},
        {"7z", "two\nlines", "the archive password holds a line break"},
        {"zip", "cr\rhere", "the archive password holds a line break"},
    };
    SevenZip zip = Archiver();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " '" + c.password + "'");
        // Checked directly and through Pack, so the text Pack reports is this same text.
        EXPECT_EQ(SevenZip::PasswordProblem(c.type, c.password), c.problem);
        TempFolder dir;
        WriteWholeFile(dir.File("a.sql"), "SELECT 1;\n");
        const std::string archive = dir.File("a.sql." + c.type);
        const auto packed = zip.Pack(archive, c.type, {dir.File("a.sql")}, c.password);
        // A refused password must leave only a.sql: no archive and no temporary file appears.
        if (!c.problem.empty()) {
            EXPECT_EQ(packed.status, SevenZip::Status::PasswordRefused);
            EXPECT_EQ(packed.Reason(), c.problem);
            EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"a.sql"});
            continue;
        }
        ASSERT_TRUE(packed.Ok()) << packed.output;
        fs::create_directory(dir.Path() / "out");
        const auto unpacked = zip.Unpack(archive, dir.File("out"), c.password);
        ASSERT_TRUE(unpacked.Ok()) << unpacked.output;
        EXPECT_EQ(ReadWholeFile(dir.File("out/a.sql")), "SELECT 1;\n");
    }
    // An empty type, as unpacking uses, skips the zip ASCII rule, so a password like the ones zip
    // refuses above gives no problem.
    EXPECT_EQ(SevenZip::PasswordProblem("", "p\xC3\xA4ss"), "") << "unpacking leaves the type to the archive";
}

// A damaged archive without a password gives the archiver's own words, not the password's.
TEST(SevenZip, ADamagedArchiveIsNotTakenForAPasswordFailure) {
    SevenZip zip = Archiver();
    TempFolder dir;
    WriteWholeFile(dir.File("a.sql"), std::string(5000, 'x'));
    ASSERT_TRUE(zip.Pack(dir.File("a.7z"), "7z", {dir.File("a.sql")}, "").Ok());
    // Keeping only the first 60 bytes makes a truncated archive, so unpacking fails for damage and
    // not for a password.
    WriteWholeFile(dir.File("cut.7z"), ReadWholeFile(dir.File("a.7z")).substr(0, 60));
    fs::create_directory(dir.Path() / "out");
    const auto r = zip.Unpack(dir.File("cut.7z"), dir.File("out"), "");
    EXPECT_FALSE(r.Ok());
    // The reason must exist and must not mention a password, since the archive has none.
    EXPECT_EQ(r.Reason().find("password"), std::string::npos) << r.Reason();
    EXPECT_FALSE(r.Reason().empty());
}

TEST(SevenZip, ReplacesAnExistingArchiveInsteadOfAddingToIt) {
    SevenZip zip = Archiver();
    TempFolder dir;
    WriteWholeFile(dir.File("first.sql"), "1");
    WriteWholeFile(dir.File("second.sql"), "2");
    ASSERT_TRUE(zip.Pack(dir.File("x.7z"), "7z", {dir.File("first.sql")}, "").Ok());
    // The archiver's "a" command adds to an existing archive; only second.sql coming out shows
    // Pack replaced x.7z.
    ASSERT_TRUE(zip.Pack(dir.File("x.7z"), "7z", {dir.File("second.sql")}, "").Ok());
    fs::create_directory(dir.Path() / "out");
    ASSERT_TRUE(zip.Unpack(dir.File("x.7z"), dir.File("out"), "").Ok());
    EXPECT_EQ(FilesIn(dir.Path() / "out"), std::vector<std::string>{"second.sql"});
}

TEST(SevenZip, MissingInputFailsAndLeavesNoArchive) {
    SevenZip zip = Archiver();
    TempFolder dir;
    WriteWholeFile(dir.File("a.sql"), "1");
    WriteWholeFile(dir.File("old.zip"), "an older archive");
    // gone.sql does not exist, which the archiver reports only as a warning.
    auto r = zip.Pack(dir.File("old.zip"), "zip", {dir.File("a.sql"), dir.File("gone.sql")}, "");
    EXPECT_EQ(r.status, SevenZip::Status::Failed) << "a warning about a missing file is a failure";
    // The older archive at the target keeps its content and no temporary file remains, so a failed
    // pack never reaches the target path.
    EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"a.sql", "old.zip"}));
    EXPECT_EQ(ReadWholeFile(dir.File("old.zip")), "an older archive") << "the older archive stays";
}

TEST(SevenZip, FileNamesAreNeverSwitchesOrWildcards) {
    SevenZip zip = Archiver();
    TempFolder dir;
    WriteWholeFile(dir.File("*.sql"), "star");
    WriteWholeFile(dir.File("other.sql"), "other");
    WriteWholeFile(dir.File("-sdel.sql"), "dash");
    // Relative paths from the folder: "-sdel.sql" would otherwise delete the inputs.
    auto cwd = fs::current_path();
    // The current folder is process-wide; it is restored right after Pack, before any ASSERT could
    // return early.
    fs::current_path(dir.Path());
    // Each name has a special meaning to the archiver: @ starts a list file, * is a wildcard
    // matching other.sql too, and a leading dash starts a switch.
    auto r = zip.Pack("@x.7z", "7z", {"*.sql", "-sdel.sql"}, "");
    fs::current_path(cwd);
    ASSERT_TRUE(r.Ok()) << r.output;
    fs::create_directory(dir.Path() / "out");
    ASSERT_TRUE(zip.Unpack(dir.File("@x.7z"), dir.File("out"), "").Ok());
    // other.sql is absent, so "*.sql" was taken literally and not expanded.
    EXPECT_EQ(FilesIn(dir.Path() / "out"), (std::vector<std::string>{"*.sql", "-sdel.sql"}));
    // The input still exists, so "-sdel.sql" was not taken as the delete switch.
    EXPECT_TRUE(fs::exists(dir.File("-sdel.sql")));
}

TEST(SevenZip, ProgramFolderFirstPasswordOnStandardInputExitCodeChecked) {
    TempFolder program, dir;
    // The empty program folder holds no 7z yet.
    EXPECT_EQ(SevenZip::Locate(program.Folder()), SevenZip::Locate("")) << "falls back to PATH";
    // A stand-in archiver that records its arguments and input, writes the archive, and fails.
    WriteScript(program.File("7z"), "printf '%s\\n' \"$@\" > '" + dir.File("args") +
                                        "'\n"
                                        "cat > '" +
                                        dir.File("stdin") +
                                        "'\n"
                                        "eval archive=\\${$(($# - 1))}\n"
                                        "echo junk > \"$archive\"\n"
                                        "exit 2\n");
    // Once the script exists, the given folder wins over PATH.
    ASSERT_EQ(SevenZip::Locate(program.Folder()), program.File("7z"));
    SevenZip zip(SevenZip::Locate(program.Folder()));
    WriteWholeFile(dir.File("a.sql"), "1");
    // The script writes junk to its second-to-last argument, $(($# - 1)), which with a single
    // input is the archive path Pack passed, then exits 2, so an archive file appears even though
    // the run failed.
    auto r = zip.Pack(dir.File("a.sql.zip"), "zip", {dir.File("a.sql")}, "s3cret");
    EXPECT_EQ(r.status, SevenZip::Status::Failed);
    EXPECT_EQ(r.exitCode, 2);
    std::string args = ReadWholeFile(dir.File("args"));
    // The password reaches the program only as a bare -p argument followed by a line on standard
    // input, never in the argument list.
    EXPECT_EQ(args.find("s3cret"), std::string::npos) << args;
    EXPECT_NE(args.find("-p\n"), std::string::npos) << args;
    EXPECT_EQ(ReadWholeFile(dir.File("stdin")), "s3cret\n");
    // Only the recorded files remain beside a.sql.
    EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"a.sql", "args", "stdin"}))
        << "the failed archive was neither renamed into place nor left under its temporary name";

    // A line break is refused before running, even with a working program.
    EXPECT_EQ(zip.Pack(dir.File("b.zip"), "zip", {dir.File("a.sql")}, "two\nlines").status,
              SevenZip::Status::PasswordRefused);
    // An empty program path gives NotFound, not Failed.
    EXPECT_EQ(SevenZip("").Pack(dir.File("c.zip"), "zip", {dir.File("a.sql")}, "").status,
              SevenZip::Status::NotFound);
}

TEST(SevenZip, StopEndsTheArchiverAndRemovesItsWork) {
    TempFolder program, dir;
    WriteScript(program.File("7z"),
                "eval archive=\\${$(($# - 1))}\necho partial > \"$archive\"\nexec sleep 300\n");
    SevenZip zip(program.File("7z"));
    WriteWholeFile(dir.File("a.sql"), "1");
    auto start = std::chrono::steady_clock::now();
    // The script writes partial output then sleeps 300 seconds; the callback turns true after 300
    // ms, so only stopping can end the run in time.
    auto r = zip.Pack(dir.File("a.sql.7z"), "7z", {dir.File("a.sql")}, "", SevenZip::kDefaultLevel, [&] {
        return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(300);
    });
    EXPECT_EQ(r.status, SevenZip::Status::Stopped);
    // Sixty seconds leaves room on a slow machine while staying far below the script's sleep.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60))
        << "the archiver ran to its end";
    // The partial archive the script wrote is removed.
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"a.sql"});
}

TEST(SevenZip, ArchivesArePrivateAndPackedAtTheLevelAsked) {
    const std::string real = Archiver().Program();
    TempFolder program, dir;
    // The real archiver behind a stand-in that records its arguments.
    WriteScript(program.File("7z"),
                "printf '%s\\n' \"$@\" > '" + dir.File("args") + "'\nexec '" + real + "' \"$@\"\n");
    // The script records the arguments and then execs the real archiver, so archives are real and
    // their switches can be read.
    SevenZip zip(program.File("7z"));
    WriteWholeFile(dir.File("a.sql"), "INSERT INTO secrets VALUES ('password');\n");
    // With umask 022 a new file would normally get 0644; expecting 0600 shows Pack sets the mode
    // itself.
    testsupport::ScopedUmask mask(022);
    struct Case {
        std::string type;
        int level;
        std::string levelSwitch;
    } cases[] = {
        {"7z", 9, "-mx9\n"}, {"zip", 1, "-mx1\n"}, {"7z", SevenZip::kDefaultLevel, ""}, {"zip", 12, ""}};
    // Levels 9 and 1 pass through as -mx9 and -mx1; kDefaultLevel and 12 add no -mx switch, so 12
    // is treated like the default.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " level " + std::to_string(c.level));
        const std::string archive = dir.File("a." + c.type);
        auto packed = zip.Pack(archive, c.type, {dir.File("a.sql")}, "", c.level);
        ASSERT_TRUE(packed.Ok()) << packed.output;
        struct stat info {};
        ASSERT_EQ(::stat(archive.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        // Each run overwrites the args file, so it holds only this case's arguments.
        const std::string args = ReadWholeFile(dir.File("args"));
        if (c.levelSwitch.empty())
            EXPECT_EQ(args.find("-mx"), std::string::npos) << args;
        else
            EXPECT_NE(args.find(c.levelSwitch), std::string::npos) << args;
        // The 7z target comes up twice, so removing it keeps each case from meeting the previous
        // archive.
        fs::remove(archive);
    }
}
