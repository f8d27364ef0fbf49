// The rule that keeps the files of different databases of one backup apart.

#include "model/DatabaseNameFormatRule.h"
#include "model/TaskCodes.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Only the name and the selection are set, and every other field keeps its default.
SDatabaseInfo Database(const std::string& name, std::uint8_t selected) {
    SDatabaseInfo database;
    database.DATABASE = name;
    database.SELECTED = selected;
    return database;
}

// Several databases means more than one database not marked NotChosen, or a nonzero
// NEWLY_CREATED_DATABASES even when the list is empty. One whole database beside one that is not
// chosen counts as one.
TEST(DatabaseNameFormatRule, SeveralDatabasesAreTheChosenOnesOrThoseCreatedLater) {
    const struct {
        std::vector<SDatabaseInfo> databases;
        std::uint8_t newlyCreated;
        bool several;
    } cases[] = {
        {{}, 0, false},
        {{Database("a", Selected::Whole)}, 0, false},
        {{Database("a", Selected::Whole), Database("b", Selected::NotChosen)}, 0, false},
        {{Database("a", Selected::Whole), Database("b", Selected::SomeTables)}, 0, true},
        {{Database("a", Selected::SomeTables)}, 1, true},
        {{}, 1, true},
    };
    // Each case builds fresh databases and options, so no value carries over from the case before.
    for (const auto& c : cases) {
        SBackupDatabases databases;
        databases.ARRAY_DATABASES_INFO = c.databases;
        SBackupOptions options;
        options.NEWLY_CREATED_DATABASES = c.newlyCreated;
        EXPECT_EQ(MayHoldSeveralDatabases(databases, options), c.several)
            << c.databases.size() << " databases, newly created " << int(c.newlyCreated);
    }
}

// The rule holds only for FilePerTable and FilePerDatabase with several databases, and only when
// the format lacks the exact upper-case %DATABASE%. A lower-case spelling or a blank inside the
// name does not count. OneFile never needs it.
TEST(DatabaseNameFormatRule, AFileOfItsOwnPerDatabaseOrTableNeedsTheDatabaseInTheFormat) {
    // The format, the file mode, several databases, and whether the format leaves out the database.
    const std::tuple<const char*, std::uint8_t, bool, bool> cases[] = {
        {"%HOST%_%TABLE%_%DATE%", FileMode::FilePerTable, true, true},
        {"%HOST%_%DATE%", FileMode::FilePerDatabase, true, true},
        {"%HOST%_%TABLE%_%DATE%", FileMode::FilePerTable, false, false},
        {"%HOST%_%DATE%", FileMode::FilePerDatabase, false, false},
        {"%HOST%_%DATE%", FileMode::OneFile, true, false},
        {"x%DATABASE%x_%TABLE%", FileMode::FilePerTable, true, false},
        {"%database%_%TABLE%", FileMode::FilePerTable, true, true},
        {"%DATA BASE%_%TABLE%", FileMode::FilePerTable, true, true},
        {"", FileMode::FilePerTable, true, false},        // the mode's default names the database
        {"  \t", FileMode::FilePerDatabase, true, false}, // and so does a blank one
    };
    // The structured binding unpacks each tuple in the order of the comment above the table.
    for (const auto& [format, mode, several, leavesOut] : cases)
        EXPECT_EQ(FormatLeavesOutTheDatabase(format, mode, several), leavesOut)
            << format << " mode " << int(mode) << (several ? " several" : " one");
}

} // namespace
