#pragma once
// A test with a data folder of its own: a temporary folder chosen as the data folder for the life of
// the test.

#include "support/DataFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace testsupport {

class DataFolderTest : public testing::Test {
protected:
    TempFolder m_dir;
    ScopedDataFolder m_folder{m_dir.Folder()};
};

} // namespace testsupport
