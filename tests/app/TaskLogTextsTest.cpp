#include "app/TaskLogTexts.h"

#include "model/TaskCodes.h"
#include "support/TaskLogLines.h"

#include <gtest/gtest.h>

#include <string>

TEST(TaskLogTexts, ExportLinesNameTheKindOfEachLine) {
    SSystemOptions options;
    options.DATE_FORMAT = 3;
    options.TIME_FORMAT = 1;
    const struct {
        std::uint8_t type;
        const char* kind;
    } cases[] = {{LogType::Information, "General Info"},
                 {LogType::Warning, "Warning Info"},
                 {LogType::Error, "Error Info"},
                 {5, "Error Info"}};
    for (const auto& c : cases)
        EXPECT_EQ(LogExportLine(testsupport::LogLineAt({2031, 5, 6, 7, 8, 9, 3}, c.type, "text"), options),
                  std::string("[Tue, 2031-05-06 07:08:09]\t") + c.kind + "\ttext\r\n")
            << int(c.type);
}
