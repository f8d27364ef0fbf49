// The names of the files of one run.

#include "engine/CRunFileNames.h"

#include <gtest/gtest.h>

namespace {

// Builds the numbering callback that Take is handed: for the stem "/d/b" and the number 3 it gives
// "/d/b_3.sql".
std::function<std::string(unsigned)> Numbered(const std::string& stem) {
    return [stem](unsigned number) { return stem + "_" + std::to_string(number) + ".sql"; };
}

// Reserve keeps a later file's plain name out of the numbering. So the second b.sql skips 2 and
// gets 3, and the next clash, B.SQL, also skips 3 because b_3 was just taken.
TEST(CRunFileNames, AFileKeepsItsNameOrGetsTheFirstFreeNumber) {
    CRunFileNames names;
    names.Reserve("/d/b_2.sql"); // a later file's plain name
    EXPECT_EQ(names.Take("/d/a.sql", Numbered("/d/a")), "/d/a.sql");
    EXPECT_EQ(names.Take("/d/b.sql", Numbered("/d/b")), "/d/b.sql");
    EXPECT_EQ(names.Take("/d/b.sql", Numbered("/d/b")), "/d/b_3.sql") << "b_2 is kept for its own file";
    EXPECT_EQ(names.Take("/d/B.SQL", Numbered("/d/B")), "/d/B_4.sql") << "case does not tell files apart";
    // A reserved name is still given to the file that carries it; only a second file with that
    // name is numbered, starting again at 2.
    EXPECT_EQ(names.Take("/d/b_2.sql", Numbered("/d/b_2")), "/d/b_2.sql");
    EXPECT_EQ(names.Take("/d/b_2.sql", Numbered("/d/b_2")), "/d/b_2_2.sql");
    EXPECT_EQ(names.Take("/d/\xC3\x84.sql", Numbered("/d/\xC3\x84")), "/d/\xC3\x84.sql");
    EXPECT_EQ(names.Take("/d/\xC3\xA4.sql", Numbered("/d/\xC3\xA4")), "/d/\xC3\xA4.sql")
        << "only ASCII letters are folded";
}

} // namespace
