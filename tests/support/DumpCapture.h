#pragma once
// Runs a dump writer into a temporary file and gives back what it wrote.

#include "mysql/CDumpFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

class DumpCapture {
public:
    DumpCapture() { EXPECT_TRUE(m_file.Open(Path())); }
    CDumpFile* File() { return &m_file; }
    std::string Path() const { return m_folder.File("dump.sql"); }
    // Closes the file and returns its bytes.
    std::string Text() {
        EXPECT_TRUE(m_file.Close());
        return ReadWholeFile(Path());
    }

private:
    TempFolder m_folder;
    CDumpFile m_file;
};

} // namespace testsupport
