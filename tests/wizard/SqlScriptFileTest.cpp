// "Add the script from a SQL file" on the script pages of the wizard and of the property sheet: only a
// regular file within the task list's size is read, on a thread of its own; a FIFO, a device or a file
// over the bound is refused with a box that says why, the script typed before kept.

#include "support/FifoReleaser.h"
#include "support/TempFolder.h"
#include "support/ui/wizard/SheetsAtPage.h"
#include "support/ui/wizard/WizardTestSupport.h"

#include "model/TaskCodes.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "wizard/script/SqlScriptForm.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>

using namespace wizardtest;
using platform::ui::FilePickerKind;
using platform::ui::FindControl;
using platform::ui::IDOK;
using platform::ui::MessageIcon;

namespace {

struct FileCase {
    const char* name;
    // Makes the file the user picks in the folder; returns its path.
    std::function<std::string(const std::string& folder)> make;
    // The box that refuses it, with %1 for its path; empty: it is read.
    const char* refusal;
    const char* loaded; // the script shown afterwards
};

class ScriptFileTable : public TaskSheetTest,
                        public testing::WithParamInterface<std::tuple<FileCase, bool /*wizard*/>> {};

TEST_P(ScriptFileTable, OnlyARegularFileWithinTheBoundIsRead) {
    const auto& [c, wizard] = GetParam();
    testsupport::TempFolder folder;
    const std::string path = c.make(folder.Folder());
    CTaskItem task = NewTask(TaskType::ExecuteScript, "script");
    GiveTaskPageData(task);
    std::unique_ptr<platform::ui::PropertySheet> sheet;
    if (wizard)
        sheet = WizardAt(task, page_id::kSqlScript);
    else
        sheet = PropertySheetAt(task, SheetMode::Edit, page_id::kEditSqlScript);
    auto* box = FindControl<QPlainTextEdit>(sheet->GetActivePage(), SqlScriptForm::kScript);
    ASSERT_NE(box, nullptr);
    box->setPlainText(QStringLiteral("SELECT 'typed before';"));

    // Should the page wait on the FIFO all the same, it is let go, and the test fails rather than hangs.
    testsupport::FifoReleaser releaser(path, std::chrono::milliseconds(5000));
    testsupport::Answers().ExpectFilePicker(FilePickerKind::OpenFile, {QString::fromStdString(path)});
    if (*c.refusal) {
        QString refusal = QString::fromUtf8(c.refusal);
        refusal.replace(QStringLiteral("%1"), QString::fromStdString(path));
        testsupport::Answers().ExpectMessageBox(refusal, IDOK, MessageIcon::Stop);
    }
    QTest::mouseClick(FindControl<QPushButton>(sheet->GetActivePage(), SqlScriptForm::kAddFromFile),
                      Qt::LeftButton);
    EXPECT_FALSE(releaser.Released()) << "the window waited on the FIFO";
    EXPECT_EQ(box->toPlainText(), QString::fromUtf8(c.loaded));
}

const FileCase kFiles[] = {
    {"AFile",
     [](const std::string& f) {
         std::ofstream(f + "purge.sql") << "DELETE FROM a;\n";
         return f + "purge.sql";
     },
     "", "DELETE FROM a;\n"},
    {"AFifo",
     [](const std::string& f) {
         EXPECT_EQ(::mkfifo((f + "pipe.sql").c_str(), 0600), 0);
         return f + "pipe.sql";
     },
     "%1 is not a file (a pipe, a device or a folder, say): a script is read only from a file.",
     "SELECT 'typed before';"},
    {"DevZero", [](const std::string&) { return std::string("/dev/zero"); },
     "%1 is not a file (a pipe, a device or a folder, say): a script is read only from a file.",
     "SELECT 'typed before';"},
    {"AFileOverTheListsSize",
     [](const std::string& f) {
         std::ofstream(f + "huge.sql") << "";
         std::filesystem::resize_file(f + "huge.sql", (std::uintmax_t{64} << 20) + 1);
         return f + "huge.sql";
     },
     "%1 is larger than 67108864 bytes, the most a task list holds: the script is not read.",
     "SELECT 'typed before';"},
    {"AFileAtTheListsSize",
     [](const std::string& f) {
         std::ofstream(f + "full.sql") << "DO 1;";
         std::filesystem::resize_file(f + "full.sql", std::uintmax_t{64} << 20); // zero bytes after it
         return f + "full.sql";
     },
     "", "DO 1;"},
    {"Nothing", [](const std::string& f) { return f + "gone.sql"; }, "Failed to open the file!",
     "SELECT 'typed before';"},
};

INSTANTIATE_TEST_SUITE_P(Files, ScriptFileTable, testing::Combine(testing::ValuesIn(kFiles), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<FileCase, bool>>& test) {
                             return std::string(std::get<0>(test.param).name) +
                                    (std::get<1>(test.param) ? "InTheWizard" : "InTheProperties");
                         });

} // namespace
