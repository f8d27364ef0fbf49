/*
 * Checks that RestoreFileTypeOfPath chooses the restore file type from a path's ending in either
 * letter case, ignoring inner endings such as ".SQL" before ".GZ". Any other ending, or a path as
 * short as "gz", gives FromHistory.
 */
#include "model/RestoreFileTypeOfPath.h"

#include "model/TaskCodes.h"

#include <gtest/gtest.h>

#include <utility>

TEST(RestoreFileTypeOfPath, ByTheLastThreeCharactersInAnyCase) {
    const std::pair<const char*, int> cases[] = {
        {"a.sql", RestoreFileType::Sql},         {"a.SQL", RestoreFileType::Sql},
        {"a.sql.gz", RestoreFileType::Gzip},     {"a.GZ", RestoreFileType::Gzip},
        {"X.SQL.GZ", RestoreFileType::Gzip},     {"a.7z", RestoreFileType::SevenZip},
        {"X.SQL.7Z", RestoreFileType::SevenZip}, {"a.zip", RestoreFileType::Zip},
        {"a.ZIP", RestoreFileType::Zip},         {"a.php", RestoreFileType::FromHistory},
        {"a.txt", RestoreFileType::FromHistory}, {"gz", RestoreFileType::FromHistory}};
    for (auto [path, type] : cases)
        EXPECT_EQ(RestoreFileTypeOfPath(path), type) << path;
}
