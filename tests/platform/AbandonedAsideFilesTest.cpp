#include "platform/AbandonedAsideFiles.h"
#include "platform/AtomicFile.h"
#include "platform/ExclusiveFile.h"
#include "support/ArchiveFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A process id that no process has now: a child's that has ended and was reaped.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

} // namespace

// Of the names of files written aside, only the regular files of a process that is gone and that
// nobody holds go; a living writer's file, a held one, a link, a folder and names of another form
// stay.
TEST(AbandonedAsideFiles, OnlyTheFilesOfGoneWritersThatNobodyHoldsAreRemoved) {
    testsupport::TempFolder dir;
    const std::string gone = std::to_string(EndedProcess());
    const std::string own = std::to_string(::getpid());
    const std::string ownAside = fs::path(platform::AsideName(dir.File("shop_orders.csv"))).filename();
    ASSERT_EQ(ownAside.rfind(".shop_orders.csv.tmp-" + own + "-", 0), 0u) << ownAside;

    const std::set<std::string> removed = {
        ".shop_orders.csv.tmp-" + gone + "-1",
        ".a.tmp-b.xml.tmp-" + gone + "-17", // the last mark counts
    };
    std::set<std::string> kept = {
        ownAside,                             // this process writes it
        "shop_orders.csv.tmp-" + gone + "-1", // not hidden
        ".shop_orders.csv.tmp-" + gone + "-",
        ".shop_orders.csv.tmp-" + gone + "-x1",
        ".shop_orders.csv.tmp--1",
        ".tmp-" + gone + "-1",
        ".held.csv.tmp-" + gone + "-3", // a lock on it
        "shop_orders.csv",
    };
    for (const std::string& name : removed)
        testsupport::WriteWholeFile(dir.File(name), "half an export");
    for (const std::string& name : kept)
        testsupport::WriteWholeFile(dir.File(name), "someone's");
    const std::string linked = ".link.csv.tmp-" + gone + "-4";
    fs::create_symlink(dir.File("shop_orders.csv"), dir.Path() / linked);
    const std::string folder = ".folder.csv.tmp-" + gone + "-5";
    fs::create_directory(dir.Path() / folder);
    kept.insert({linked, folder});
    platform::ExclusiveFile held;
    ASSERT_TRUE(
        held.Open(dir.File(".held.csv.tmp-" + gone + "-3"), platform::ExclusiveFile::Mode::ReadWrite));

    EXPECT_EQ(platform::RemoveAbandonedAsideFiles(dir.Folder()), 2);
    EXPECT_EQ(testsupport::NamesIn(dir.Folder()), kept);
    EXPECT_EQ(testsupport::ReadWholeFile(dir.File("shop_orders.csv")), "someone's");
    EXPECT_EQ(platform::RemoveAbandonedAsideFiles(dir.File("missing")), 0);
}
