/*
 * Opens the main window over a data folder of its own. SetUp creates that folder below the user's
 * base and holds it as the data folder in m_dataFolder for the whole test. Open loads tasks into
 * the task server, builds the frame and hands the view the FakeTaskSheets. The remaining helpers
 * drive the list and the commands with real clicks and read the cells back. TearDown stops the
 * task server, then destroys the frame, then runs AppFixture's teardown.
 */
#include "support/ui/app/ViewFixture.h"

#include "app/CQuarrowView.h"
#include "engine/CTaskServer.h"
#include "model/AppFolders.h"
#include "model/Globals.h"

#include <QAction>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace apptest {

void ViewFixture::SetUp() {
    AppFixture::SetUp();
    // A failed ASSERT here stops SetUp, so the data folder is never set.
    ASSERT_TRUE(CreateDataFolderBelow(UserBase()));
    m_dataFolder.emplace(UserDataFolder());
}

void ViewFixture::TearDown() {
    // No worker outlives the test.
    g_TaskServer.Shutdown();
    // The frame goes before AppFixture::TearDown ends the program.
    m_frame.reset();
    AppFixture::TearDown();
}

void ViewFixture::Open(const std::vector<CTaskItem>& tasks) {
    for (CTaskItem task : tasks)
        g_TaskServer.AddTask(task);
    m_frame = std::make_unique<CMainFrame>(m_fakes.services);
    m_frame->SaveDataFilesOnClose(); // as start-up does once it read them
    // The view keeps a pointer to m_sheets, a member that outlives the frame.
    View().SetTaskSheets(&m_sheets);
    m_frame->resize(1100, 500);
    m_frame->show();
    View().RefreshTaskList();
}

CQuarrowView& ViewFixture::View() {
    return *m_frame->TaskView();
}

void ViewFixture::Select(const std::vector<int>& rows) {
    QTreeWidget* list = View().List();
    list->clearSelection();
    bool first = true;
    for (int row : rows) {
        // The row's rectangle in viewport coordinates; its centre is where the click lands.
        const QRect place = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, first ? Qt::NoModifier : Qt::ControlModifier,
                          place.center());
        first = false;
    }
    // The list's order can differ from the task order, so rows are mapped to task indexes and
    // sorted. If rows {2, 0} show tasks 0 and 1, then {0, 1} is expected.
    std::vector<int> tasks;
    for (int row : rows)
        tasks.push_back(View().TaskIndexOfRow(row));
    std::sort(tasks.begin(), tasks.end());
    ASSERT_EQ(View().SelectedTasks(), tasks);
}

void ViewFixture::ClickHeader(int column) {
    QHeaderView* header = View().List()->header();
    // The x value is the middle of the section in viewport coordinates, and the y value is the
    // middle of the header's height.
    const QPoint place(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                       header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, place);
}

bool ViewFixture::Enabled(int id) {
    return m_frame->Action(id)->isEnabled();
}

void ViewFixture::Click(int id) {
    ASSERT_TRUE(Enabled(id)) << "command " << id << " is disabled";
    m_frame->Action(id)->trigger();
}

std::string ViewFixture::Cell(int row, int column) {
    QTreeWidgetItem* item = View().List()->topLevelItem(row);
    // A missing row gives "<no row>", so a comparison fails instead of dereferencing null.
    return item ? item->text(column).toStdString() : "<no row>";
}

int ViewFixture::RowCount() {
    return View().List()->topLevelItemCount();
}

void ViewFixture::Tick() {
    // Calls the handler directly, so tests need not wait for the timer.
    View().OnTimer();
}

std::string WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode writes the text bytes unchanged.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

bool Exists(const std::string& path) {
    // With symlink_status a dangling link still counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(path));
}

} // namespace apptest
