// What the program does with its data folder (model/DataFolderUse.h), as every room asks it: one
// row a use, and a save of the tasks of all users that is refused turning the editing into showing.

#include "model/DataFolderUse.h"
#include "support/DataFiles.h"
#include "support/StartPrinters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kFolder = "/srv/data/";

struct Answers {
    bool runs;
    bool onlyShows;
    bool shownAsTheServiceRuns;
    bool edits;
    bool writesAtClose;
    bool leavesTheFolderUnwritten;
    bool operator==(const Answers&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Answers& a) {
    return out << "runs " << a.runs << ", only shows " << a.onlyShows << ", shown as the service runs them "
               << a.shownAsTheServiceRuns << ", edits " << a.edits << ", writes at close " << a.writesAtClose
               << ", leaves the folder unwritten " << a.leavesTheFolderUnwritten;
}

Answers AnswersNow() {
    return {TasksRunHere(),          OnlyShowsTasks(),         ShownAsTheServiceRunsThem(),
            EditsAllUsersTaskList(), WritesDataFilesAtClose(), IsLeftUnwritten(kFolder + "tasks_pro.tsk")};
}

struct ForgetTheUse {
    ~ForgetTheUse() { DecideFolderUse(FolderUse::RunsTasks); }
};

constexpr const char* kWords = "/srv/data/ belongs to ann and may be written by every account";

} // namespace

TEST(DataFolderUse, EachUseAnswersEveryRoomsQuestion) {
    const testsupport::ScopedDataFolder folder(kFolder);
    const ForgetTheUse forget;
    struct Case {
        const char* what;
        FolderUse use;
        Answers answers;
    } cases[] = {
        {"runs the tasks",
         FolderUse::RunsTasks,
         {.runs = true,
          .onlyShows = false,
          .shownAsTheServiceRuns = false,
          .edits = false,
          .writesAtClose = true,
          .leavesTheFolderUnwritten = false}},
        {"shows the service's tasks",
         FolderUse::ShowsServicesTasks,
         {.runs = false,
          .onlyShows = true,
          .shownAsTheServiceRuns = true,
          .edits = false,
          .writesAtClose = true,
          .leavesTheFolderUnwritten = false}},
        {"shows them as root",
         FolderUse::ShowsAsRoot,
         {.runs = false,
          .onlyShows = true,
          .shownAsTheServiceRuns = true,
          .edits = false,
          .writesAtClose = false,
          .leavesTheFolderUnwritten = true}},
        {"shows a folder others may write",
         FolderUse::ShowsOthersFolder,
         {.runs = false,
          .onlyShows = true,
          .shownAsTheServiceRuns = false,
          .edits = false,
          .writesAtClose = false,
          .leavesTheFolderUnwritten = true}},
        {"shows tasks of all users changed elsewhere",
         FolderUse::ShowsChangedTasks,
         {.runs = false,
          .onlyShows = true,
          .shownAsTheServiceRuns = false,
          .edits = false,
          .writesAtClose = true,
          .leavesTheFolderUnwritten = false}},
        {"edits the tasks of all users",
         FolderUse::EditsAllUsersTasks,
         {.runs = false,
          .onlyShows = false,
          .shownAsTheServiceRuns = false,
          .edits = true,
          .writesAtClose = true,
          .leavesTheFolderUnwritten = false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DecideFolderUse(c.use, kWords);
        EXPECT_EQ(CurrentFolderUse(), c.use);
        EXPECT_EQ(AnswersNow(), c.answers);
        // A rule that takes the use as a value hears the same answers.
        EXPECT_EQ(TasksRunHere(c.use), c.answers.runs);
        EXPECT_EQ(OnlyShowsTasks(c.use), c.answers.onlyShows);
        EXPECT_EQ(ShownAsTheServiceRunsThem(c.use), c.answers.shownAsTheServiceRuns);
        EXPECT_EQ(EditsAllUsersTaskList(c.use), c.answers.edits);
        EXPECT_EQ(OthersMayWriteWords(), c.use == FolderUse::ShowsOthersFolder ? kWords : "");
        EXPECT_FALSE(IsLeftUnwritten("/srv/other/tasks_pro.tsk"))
            << "only the folder in use is left as it is";
        EXPECT_FALSE(IsLeftUnwritten("/srv/data-2/tasks_pro.tsk"));
    }
}

TEST(DataFolderUse, ARefusedSaveOfTheTasksOfAllUsersLeavesThemShownOnly) {
    const testsupport::ScopedDataFolder folder(kFolder);
    const ForgetTheUse forget;
    for (const bool serviceRuns : {true, false}) {
        SCOPED_TRACE(serviceRuns ? "the service runs them" : "another program changed them");
        DecideFolderUse(FolderUse::EditsAllUsersTasks);
        ShowAllUsersTasksOnly(serviceRuns);
        EXPECT_EQ(CurrentFolderUse(),
                  serviceRuns ? FolderUse::ShowsServicesTasks : FolderUse::ShowsChangedTasks);
        EXPECT_TRUE(OnlyShowsTasks());
        EXPECT_FALSE(EditsAllUsersTaskList());
        EXPECT_EQ(ShownAsTheServiceRunsThem(), serviceRuns);
        EXPECT_FALSE(IsLeftUnwritten(kFolder + "tasks_pro.tsk"))
            << "the member's own options are still saved";
    }
}

// The folder and its use have one owner: the start chooses the folder, its use then RunsTasks as
// before any start (whatever an earlier choice decided), and every decision of the use is one for that
// folder: the folder left as it is, is the one chosen.
TEST(DataFolderUse, TheChosenFolderIsTheOneItsUseIsDecidedFor) {
    const testsupport::ScopedDataFolder before("/srv/earlier/");
    DecideFolderUse(FolderUse::ShowsOthersFolder, kWords);
    ChooseDataFolder(kFolder);
    EXPECT_EQ(DataFolderPath(), kFolder);
    EXPECT_EQ(CurrentFolderUse(), FolderUse::RunsTasks) << "nothing decided yet for the folder chosen";
    EXPECT_EQ(OthersMayWriteWords(), "");
    EXPECT_FALSE(IsLeftUnwritten(kFolder + "tasks_pro.tsk"));

    DecideFolderUse(FolderUse::ShowsAsRoot);
    EXPECT_EQ(DataFolderPath(), kFolder) << "deciding the use keeps the folder";
    EXPECT_TRUE(IsLeftUnwritten(kFolder + "tasks_pro.tsk"));
    EXPECT_FALSE(IsLeftUnwritten("/srv/earlier/tasks_pro.tsk"));
}

// Before any start no folder is chosen: no data file lies in a folder left as it is.
TEST(DataFolderUse, NoFolderIsChosenBeforeTheStart) {
    const testsupport::ScopedDataFolder none("");
    DecideFolderUse(FolderUse::ShowsAsRoot);
    EXPECT_EQ(DataFolderPath(), "");
    EXPECT_FALSE(IsLeftUnwritten("/srv/data/tasks_pro.tsk"));
}
