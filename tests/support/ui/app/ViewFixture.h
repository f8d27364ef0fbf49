#pragma once
// The main window over a data folder of its own with tasks in the task server, the task sheets
// played by FakeTaskSheets; rows are selected with the mouse and commands clicked as a user does.

#include "support/ui/app/AppFixture.h"
#include "support/ui/app/FakeTaskSheets.h"

#include "app/CMainFrame.h"
#include "model/CTaskItem.h"
#include "model/DataFolderUse.h"
#include "model/Globals.h"

#include <memory>
#include <string>
#include <vector>

namespace apptest {

class ViewFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds the tasks to the task server (no worker thread started), then opens the main window.
    void Open(const std::vector<CTaskItem>& tasks);
    CQuarrowView& View();
    // Clicks the rows as the list shows them (Ctrl held from the second on), leaving exactly them
    // selected.
    void Select(const std::vector<int>& rows);
    // Clicks the header of the task list's column.
    void ClickHeader(int column);
    // Runs the command as a click in the menu: it must be enabled.
    void Click(int id);
    bool Enabled(int id);
    // The text of a cell of the task list.
    std::string Cell(int row, int column);
    int RowCount();
    // The refresh tick, as the view's timer runs it.
    void Tick();

    std::string Logs() const { return DataFolderPath() + "Logs/"; }
    std::string History() const { return DataFolderPath() + "History/"; }
    std::string TaskListPath() const { return DataFolderPath() + "tasks_pro.tsk"; }

    FakeTaskSheets m_sheets;
    std::unique_ptr<CMainFrame> m_frame;
};

// Writes a small file (creating its folder); the path comes back.
std::string WriteFile(const std::string& path, const std::string& text = "x");
bool Exists(const std::string& path);

} // namespace apptest
