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
        {"v1.2; caf\xC3\xA9 ..", "v1.2; caf\xC3\xA9 .._20240305070809"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TaskFileBaseName(c.name, created), c.base) << c.name;
    EXPECT_EQ(TaskFileBaseName("t", STaskTime{}), "t_00000000000000");
}
