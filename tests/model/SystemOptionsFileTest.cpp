/*
 * Tests the saving and loading of the global system options. SetSystemOptions puts a record in
 * place, SaveSystemOptions writes it to the file SystemOptionsFilePath names in the test's data
 * folder, and ReadSystemOptionsXml reads that file back into the global record, which
 * GetSystemOptions returns. Both calls report 1 on success. The read reports 0 when the file is
 * missing or holds only a few raw bytes, and leaves the record unchanged. Records are compared as
 * a whole through ElementsText.
 */
#include "model/SystemOptionsFile.h"
#include "model/DataFileKinds.h"
#include "model/Globals.h"
#include "model/SystemOptionsElements.h"
#include "support/DataFiles.h"
#include "support/DataFolderTest.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using testsupport::ElementsText;
using testsupport::TempFolder;

namespace {

// Each of the seventeen fields the file stores is set away from its default. The text fields hold
// characters that XML must escape, leading and trailing blanks, and bytes above 0x7F, so a round
// trip shows every field written and read.
SSystemOptions NonDefaultOptions() {
    SSystemOptions o;
    o.USERNAME = " admin & <co> ";
    o.PASSWORD = "p\"w\xE9\xFF";
    o.RUN_BY_START = 1;
    o.VIRTUAL_KEY_CODE = 0x51;
    o.MODIFIERS = 9;
    o.DATE_FORMAT = 3;
    o.TIP_INDEX = 12;
    o.TIME_FORMAT = 2;
    o.TIP_START_UP = 0;
    o.BACKUP_FOLDER = "/srv/backup/";
    o.DISABLE_SHUTDOWN = 1;
    o.LOG_SIZE = 1;
    o.LOG_MAX_SIZE = 100000;
    o.NOT_ASK_AUTO_RUN = 1;
    o.WORK_FOR_USER = 1;
    o.EMAIL_SCRIPT_URL = "https://example.invalid/notice?a=1&b=2";
    o.DISPLAY_TASK_PERCENTAGE = 1;
    return o;
}

class SystemOptionsFile : public testsupport::DataFolderTest {
protected:
    // The options are global, so they are reset after each test to keep one test's values out of
    // the next.
    void TearDown() override { SetSystemOptions(SSystemOptions()); }
};

} // namespace

TEST_F(SystemOptionsFile, BytesOfTheDefaults) {
    SetSystemOptions(SSystemOptions());
    ASSERT_EQ(SaveSystemOptions(), 1);
    EXPECT_EQ(SystemOptionsFilePath(), m_dir.Folder() + "opt_pro.dll");
    // The exact text, read back with the file's key: the VERSION element first, the fields in this
    // order, each indented with one tab.
    EXPECT_EQ(testsupport::ReadDataFileText(SystemOptionsFilePath(), kSystemOptionsKey),
              "<?xml version=\"1.0\"?>\n"
              "<VANTOREL_DVN_SYSTEM_OPTIONS>\n"
              "\t<VERSION>4.1</VERSION>\n"
              "\t<USERNAME></USERNAME>\n"
              "\t<PASSWORD></PASSWORD>\n"
              "\t<RUN_BY_START>0</RUN_BY_START>\n"
              "\t<VIRTUAL_KEY_CODE>77</VIRTUAL_KEY_CODE>\n"
              "\t<MODIFIERS>6</MODIFIERS>\n"
              "\t<DATE_FORMAT>1</DATE_FORMAT>\n"
              "\t<TIME_FORMAT>1</TIME_FORMAT>\n"
              "\t<TIP_INDEX>-1</TIP_INDEX>\n"
              "\t<TIP_START_UP>1</TIP_START_UP>\n"
              "\t<BACKUP_FOLDER></BACKUP_FOLDER>\n"
              "\t<DISABLE_SHUTDOWN>0</DISABLE_SHUTDOWN>\n"
              "\t<LOG_SIZE>0</LOG_SIZE>\n"
              "\t<LOG_MAX_SIZE>0</LOG_MAX_SIZE>\n"
              "\t<NOT_ASK_AUTO_RUN>0</NOT_ASK_AUTO_RUN>\n"
              "\t<WORK_FOR_USER>0</WORK_FOR_USER>\n"
              "\t<EMAIL_SCRIPT_URL></EMAIL_SCRIPT_URL>\n"
              "\t<DISPLAY_TASK_PERCENTAGE>0</DISPLAY_TASK_PERCENTAGE>\n"
              "</VANTOREL_DVN_SYSTEM_OPTIONS>\n");
}

TEST_F(SystemOptionsFile, EveryFieldSurvivesSaveAndLoad) {
    SSystemOptions saved = NonDefaultOptions();
    SetSystemOptions(saved);
    ASSERT_EQ(SaveSystemOptions(), 1);
    // The defaults are put back before the read so that any field the reader skipped would show as
    // its default and fail the comparison.
    SetSystemOptions(SSystemOptions());
    ASSERT_EQ(ReadSystemOptionsXml(), 1);
    EXPECT_EQ(ElementsText(GetSystemOptions()), ElementsText(saved));
}

// The reader does not reset the record: a missing element keeps the value held before.
TEST_F(SystemOptionsFile, MissingElementsKeepTheCurrentValues) {
    SSystemOptions before = NonDefaultOptions();
    SetSystemOptions(before);
    // The file names only two fields: LOG_SIZE with a value, and USERNAME as an element without
    // text.
    testsupport::WriteDataFileText(
        SystemOptionsFilePath(),
        "<?xml version=\"1.0\"?>\n<VANTOREL_DVN_SYSTEM_OPTIONS>\n"
        "\t<LOG_SIZE>0</LOG_SIZE>\n\t<USERNAME />\n</VANTOREL_DVN_SYSTEM_OPTIONS>\n",
        kSystemOptionsKey);
    ASSERT_EQ(ReadSystemOptionsXml(), 1);
    SSystemOptions expected = before;
    expected.LOG_SIZE = 0;
    expected.USERNAME.clear(); // an element without text empties a text field
    EXPECT_EQ(ElementsText(GetSystemOptions()), ElementsText(expected));
}

TEST_F(SystemOptionsFile, MissingFileAndSignatureOnlyChangeNothing) {
    SSystemOptions before = NonDefaultOptions();
    SetSystemOptions(before);
    EXPECT_EQ(ReadSystemOptionsXml(), 0);
    // These raw bytes are written without the key, so the file holds only them.
    testsupport::WriteWholeFile(SystemOptionsFilePath(), "\xC7\xFE\xBD\xFA");
    EXPECT_EQ(ReadSystemOptionsXml(), 0);
    EXPECT_EQ(ElementsText(GetSystemOptions()), ElementsText(before));
}
