/*
 * Checks the two texts made from a task log line: the tab-separated export line, whose kind column
 * follows the line's type, and the shown text, which is cut at a length limit.
 */
#include "app/TaskLogTexts.h"

#include "model/TaskCodes.h"
#include "support/TaskLogLines.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

TEST(TaskLogTexts, ExportLinesNameTheKindOfEachLine) {
    SSystemOptions options;
    options.DATE_FORMAT = 3;
    options.TIME_FORMAT = 1;
    // Type 5 is none of the three named types, and it is expected to export as an error line.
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

// A text of up to 2,000 characters shows whole; a longer one its first 2,000 and "…", counted in
// characters, not bytes, and never with half of a character of two UTF-16 units.
TEST(TaskLogTexts, ShownTextIsTheFirstCharactersOfALongLine) {
    const QString ellipsis(QChar(0x2026));
    const std::string accented = "\xC3\xA9";
    const std::string face = "\xF0\x9F\x98\x80"; // two UTF-16 units
    std::string accentedLine;
    // This builds 2,001 characters of two UTF-8 bytes each, which is 4,002 bytes, so the cut has
    // to count the 2,001 characters and not the bytes.
    for (int i = 0; i < 2001; ++i)
        accentedLine += accented;
    const struct {
        std::string information;
        QString shown;
    } cases[] = {
        {"", QString()},
        {std::string(2000, 'x'), QString(2000, QLatin1Char('x'))},
        {std::string(2001, 'x'), QString(2000, QLatin1Char('x')) + ellipsis},
        {accentedLine, QString(2000, QChar(0xE9)) + ellipsis},
        {std::string(1998, 'x') + face, QString(1998, QLatin1Char('x')) + QString::fromStdString(face)},
        {std::string(1999, 'x') + face, QString(1999, QLatin1Char('x')) + ellipsis},
    };
    // With 1,998 'x' the face brings the text to exactly 2,000 UTF-16 units, so it stays whole.
    // With 1,999 'x' it would reach 2,001 units, so the cut at 1,999 drops the whole pair before
    // the ellipsis.
    for (const auto& c : cases)
        EXPECT_EQ(LogLineShownText(c.information), c.shown) << c.information.size() << " bytes";
}
