// The data folder dvnsvc runs without --data-folder.

#include "service/DefaultDataFolder.h"

#include "model/AppFolders.h"
#include "model/WorkForChoiceFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr uid_t kMember = 4242; // an account of no name: neither root nor the service's account

// An environment variable set for as long as the object lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

} // namespace

// A user unit's dvnsvc works where the account's own desktop program works: by the account's own
// choice, never by a marker another member of the group put into the all-users folder. Root's works
// in the all-users folder.
TEST(DefaultDataFolder, FollowsTheAccountsOwnChoiceNeverAMarkerInTheSharedFolder) {
    struct Case {
        uid_t runningAs;
        int ownChoice; // -1: none
        bool sharedMarker;
        bool common;
    } const cases[] = {{0, -1, false, true},      {kMember, -1, false, false}, {kMember, -1, true, false},
                       {kMember, 0, true, false}, {kMember, 1, false, true},   {kMember, 1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "uid " << c.runningAs << ", own choice " << c.ownChoice
                                        << ", shared marker " << c.sharedMarker);
        testsupport::TempFolder root;
        const std::string user = root.Folder() + "user/", common = root.Folder() + "common/";
        const ScopedVariable data("XDG_DATA_HOME", user);
        const ScopedVariable config("XDG_CONFIG_HOME", root.Folder() + "config");
        std::filesystem::create_directories(common);
        OverrideCommonAppDataFolder(common);
        if (c.ownChoice >= 0) {
            ASSERT_TRUE(WriteWorkForChoice(GetUserConfigFolder(), c.ownChoice));
        }
        if (c.sharedMarker) {
            ASSERT_TRUE(CreateDataFolderBelow(common));
            testsupport::WriteWholeFile(DataFolderBelow(common) + "allusers.dat",
                                        std::string("\x01\0\0\0", 4));
        }
        EXPECT_EQ(DefaultServiceDataFolder(c.runningAs), DataFolderBelow(c.common ? common : user));
        OverrideCommonAppDataFolder({});
    }
}
