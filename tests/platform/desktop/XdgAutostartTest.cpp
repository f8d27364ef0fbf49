/*
 * Checks the XDG autostart entry: where it lives, that Enable writes a desktop entry whose Exec
 * line starts the given program, and that Disable deletes it. Also checks how a program path is
 * quoted and escaped for an Exec line. The config folder comes from XDG_CONFIG_HOME when none is
 * passed, or from the constructor argument when one is.
 */
#include "platform/desktop/XdgAutostart.h"
#include "platform/desktop/DesktopEntry.h"
#include "support/ui/ScopedEnvironment.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

// Gives an empty string when the file cannot be opened, so a missing entry reads as no text.
QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(XdgAutostartTest, WritesAndRemovesTheEntryInTheConfigHomeOfTheEnvironment) {
    QTemporaryDir config;
    // Points XDG_CONFIG_HOME at the temporary folder for this test only.
    const testsupport::ScopedEnvironment home("XDG_CONFIG_HOME", config.path().toUtf8());
    XdgAutostart autostart;
    const QString entry = config.path() + QStringLiteral("/autostart/Dorvane.desktop");
    EXPECT_EQ(autostart.EntryPath(), entry);
    EXPECT_FALSE(autostart.IsEnabled());

    ASSERT_TRUE(autostart.Enable(QStringLiteral("/opt/Dorvane Pro/bin/dorvane")));
    EXPECT_TRUE(autostart.IsEnabled());
    const QString text = ReadText(entry);
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\nType=Application\nName=Dorvane\n")))
        << text.toStdString();
    // The space in the path forces quotes.
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"/opt/Dorvane Pro/bin/dorvane\"\n")))
        << text.toStdString();

    ASSERT_TRUE(autostart.Enable(QStringLiteral("/usr/bin/dorvane"))); // rewritten, not appended
    EXPECT_TRUE(ReadText(entry).contains(QStringLiteral("\nExec=/usr/bin/dorvane\n")));
    // Exactly one Exec line remains after the second Enable.
    EXPECT_EQ(ReadText(entry).count(QStringLiteral("Exec=")), 1);

    EXPECT_TRUE(autostart.Disable());
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_FALSE(autostart.IsEnabled());
    EXPECT_TRUE(autostart.Disable()); // nothing to remove is fine
}

TEST(XdgAutostartTest, FailsWhenTheFolderCannotBeMade) {
    QTemporaryDir config;
    QFile blocker(config.path() + QStringLiteral("/autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder belongs
    blocker.close();
    // The folder is passed directly here, so the environment plays no part.
    XdgAutostart autostart(config.path());
    EXPECT_FALSE(autostart.Enable(QStringLiteral("/usr/bin/dorvane")));
    EXPECT_FALSE(autostart.IsEnabled());
}

// A program path and the Exec text it must become.
struct ExecCase {
    const char* argument;
    const char* exec;
};

class DesktopExecArgumentTest : public testing::TestWithParam<ExecCase> {};

TEST_P(DesktopExecArgumentTest, QuotesAndEscapesAsDesktopEntriesWant) {
    EXPECT_EQ(DesktopExecArgument(QString::fromUtf8(GetParam().argument)),
              QString::fromUtf8(GetParam().exec));
}

// A space, dollar sign, double quote or backslash forces quotes. Inside them, each of the last
// three is backslash-escaped twice, once for the quoting and once for the string escapes of the
// file. A percent sign is doubled without quotes, non-ASCII letters pass through, and an empty
// argument becomes an empty quoted pair.
INSTANTIATE_TEST_SUITE_P(Table, DesktopExecArgumentTest,
                         testing::Values(ExecCase{"/usr/bin/dorvane", "/usr/bin/dorvane"},
                                         ExecCase{"/opt/my app/dorvane", "\"/opt/my app/dorvane\""},
                                         ExecCase{"/opt/100%/dorvane", "/opt/100%%/dorvane"},
                                         ExecCase{"/opt/a$b/dorvane", "\"/opt/a\\\\$b/dorvane\""},
                                         ExecCase{"/opt/a\"b", "\"/opt/a\\\\\"b\""},
                                         ExecCase{"/opt/a\\b", "\"/opt/a\\\\\\\\b\""},
                                         ExecCase{"/opt/ä/dorvane", "/opt/ä/dorvane"}, ExecCase{"", "\"\""}));

} // namespace
