/*
 * Checks TakeLoadedOptions one group of values at a time: each case changes a default
 * SSystemOptions, passes a copy through it, and expects either the changed values back or the
 * compared fields at their defaults. The table marks the bounds, for example a log limit of 1 or
 * 100000 is kept while 0 and 100001 are not, and date format 3 is kept but 4 is not.
 */
#include "model/SystemOptionRules.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One value of the options, changed in a loaded copy: kept when a page takes it, else the default.
struct Case {
    const char* what;
    // Values judged together are set together here, such as the key code with its modifiers, or
    // the log size mode with its limit.
    std::function<void(SSystemOptions&)> change;
    bool kept;
};

} // namespace

TEST(SystemOptionRulesTest, LoadedOptionsKeepWhatThePagesTakeAndDefaultTheRest) {
    const Case cases[] = {
        {"Ctrl+Alt+E", [](SSystemOptions& o) { o.VIRTUAL_KEY_CODE = 0x45, o.MODIFIERS = 6; }, true},
        {"Super+Return", [](SSystemOptions& o) { o.VIRTUAL_KEY_CODE = 0x0D, o.MODIFIERS = 8; }, true},
        {"Ctrl+Shift+F1", [](SSystemOptions& o) { o.VIRTUAL_KEY_CODE = 0x70, o.MODIFIERS = 3; }, true},
        {"no hot key", [](SSystemOptions& o) { o.VIRTUAL_KEY_CODE = 0, o.MODIFIERS = 0; }, true},
        {"plain E", [](SSystemOptions& o) { o.VIRTUAL_KEY_CODE = 0x45, o.MODIFIERS = 0; }, false},
        {"Shift+Return", [](SSystemOptions& o) { o.VIRTUAL_KEY_CODE = 0x0D, o.MODIFIERS = 1; }, false},
        {"only the unknown bits", [](SSystemOptions& o) { o.VIRTUAL_KEY_CODE = 0x45, o.MODIFIERS = 0xF0; },
         false},
        {"log limit 1 KB", [](SSystemOptions& o) { o.LOG_SIZE = 1, o.LOG_MAX_SIZE = 1; }, true},
        {"log limit 100000 KB", [](SSystemOptions& o) { o.LOG_SIZE = 1, o.LOG_MAX_SIZE = 100000; }, true},
        {"log limit 0", [](SSystemOptions& o) { o.LOG_SIZE = 1, o.LOG_MAX_SIZE = 0; }, false},
        {"log limit 100001 KB", [](SSystemOptions& o) { o.LOG_SIZE = 1, o.LOG_MAX_SIZE = 100001; }, false},
        {"log size mode 2", [](SSystemOptions& o) { o.LOG_SIZE = 2, o.LOG_MAX_SIZE = 10; }, false},
        {"full backup folder", [](SSystemOptions& o) { o.BACKUP_FOLDER = "/srv/backups/"; }, true},
        {"relative backup folder", [](SSystemOptions& o) { o.BACKUP_FOLDER = "backups/"; }, false},
        {"https notice", [](SSystemOptions& o) { o.EMAIL_SCRIPT_URL = "https://example.org/n.php"; }, true},
        {"file notice", [](SSystemOptions& o) { o.EMAIL_SCRIPT_URL = "file:///etc/shadow"; }, false},
        {"notice with a blank", [](SSystemOptions& o) { o.EMAIL_SCRIPT_URL = "http://a b/"; }, false},
        {"date format 3", [](SSystemOptions& o) { o.DATE_FORMAT = 3; }, true},
        {"date format 4", [](SSystemOptions& o) { o.DATE_FORMAT = 4; }, false},
        {"time format 2", [](SSystemOptions& o) { o.TIME_FORMAT = 2; }, true},
        {"time format 0", [](SSystemOptions& o) { o.TIME_FORMAT = 0; }, false},
    };
    for (const Case& c : cases) {
        // The record starts at the defaults and only the case's change touches it, so when the
        // change is refused the whole default record is the expected result.
        SSystemOptions changed;
        c.change(changed);
        // A copy is passed so that changed keeps the values as they were set, for the comparison.
        SSystemOptions loaded = changed;
        TakeLoadedOptions(loaded);
        const SSystemOptions expected = c.kept ? changed : SSystemOptions();
        // The eight fields are compared one by one, with c.what naming the failing case; fields
        // outside these eight are not checked.
        EXPECT_EQ(loaded.VIRTUAL_KEY_CODE, expected.VIRTUAL_KEY_CODE) << c.what;
        EXPECT_EQ(loaded.MODIFIERS, expected.MODIFIERS) << c.what;
        EXPECT_EQ(loaded.LOG_SIZE, expected.LOG_SIZE) << c.what;
        EXPECT_EQ(loaded.LOG_MAX_SIZE, expected.LOG_MAX_SIZE) << c.what;
        EXPECT_EQ(loaded.BACKUP_FOLDER, expected.BACKUP_FOLDER) << c.what;
        EXPECT_EQ(loaded.EMAIL_SCRIPT_URL, expected.EMAIL_SCRIPT_URL) << c.what;
        EXPECT_EQ(loaded.DATE_FORMAT, expected.DATE_FORMAT) << c.what;
        EXPECT_EQ(loaded.TIME_FORMAT, expected.TIME_FORMAT) << c.what;
    }
}
