#include "model/TaskFileBaseName.h"

#include <gtest/gtest.h>

TEST(TaskFileBaseName, NameWithoutPathCharactersAndTheCreationTime) {
    const STaskTime created{2024, 3, 5, 7, 8, 9, 3};
    struct Case {
        std::string name;
        std::string base;
    } cases[] = {
        {"a/b:c?", "abc_20240305070809"},
        {"  \t nightly backup \r\n", "nightly backup_20240305070809"},
        {"\\/:*?\"<>|\r\n\t", "Default_20240305070809"},
        {"   ", "Default_20240305070809"},
        {"", "Default_20240305070809"},
        // Dots at the start would name a hidden file.
        {"..", "Default_20240305070809"},
        {" . .. ", "Default_20240305070809"},
        {".nightly", "nightly_20240305070809"},
        {" .. . hidden.task ", "hidden.task_20240305070809"},
        {"v1.2; caf\xC3\xA9 ..", "v1.2; caf\xC3\xA9 .._20240305070809"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TaskFileBaseName(c.name, created), c.base) << c.name;
    // A name the wizard accepts may be longer than a file name: it is cut at a letter so that the
    // base with the longest ending its callers add still fits, the creation time kept.
    std::string cyrillic;
    for (int i = 0; i < 152; ++i)
        cyrillic += "\xD0\xB6";
    const struct {
        std::string name, cut;
    } longNames[] = {
        {std::string(250, 'a'), std::string(225, 'a')},
        {cyrillic, cyrillic.substr(0, 224)},
    };
    for (const auto& c : longNames) {
        const std::string base = TaskFileBaseName(c.name, created);
        EXPECT_EQ(base, c.cut + "_20240305070809");
        EXPECT_LE(base.size() + kTaskFileEndingRoom, 255u);
    }
    EXPECT_EQ(TaskFileBaseName("t", STaskTime{}), "t_00000000000000");
}
