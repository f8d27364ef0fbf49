// Every task type end to end through the program itself: the user creates the task with New
// Task in the main window, fills each wizard page, runs it at once when asked, and the servers
// or files then hold what the task promises: a dump that replays to identical tables, a copy or
// restore identical to its source, export files that read back as the tables, the effects of a
// script. Then Edit changes the task's comment through its first tab after every tab was shown,
// the edited task runs again from Run Immediately to the same result, and Properties shows the
// task without storing anything.

#include "SampleContent.h"
#include "WizardInput.h"
#include "support/ui/app/ViewFixture.h"
#include "support/ui/wizard/WizardTestSupport.h"

#include "app/CQuarrowView.h"
#include "app/CommandIds.h"
#include "app/WizardTaskSheets.h"
#include "engine/CTaskServer.h"
#include "model/AllTaskLogLines.h"
#include "model/TaskFileLists.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"
#include "wizard/sheets/CChooseTaskTypeDlg.h"
#include "wizard/sheets/CTaskPropertySheet.h"
#include "wizard/sheets/CTaskWizardSheet.h"
#include "wizard/sheets/TaskNameForm.h"
#include "wizard/sheets/TaskTypeChoices.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <fstream>

using namespace endtoend;
using namespace std::chrono_literals;
using platform::ui::FindControl;
using platform::ui::IDCANCEL;
using platform::ui::IDOK;
using platform::ui::IDYES;
using platform::ui::MessageIcon;
using testsupport::Answers;

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class EveryTaskType : public apptest::ViewFixture, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        FillSample(m_db, Source());
    }

    const std::string& Source() const { return m_source.Name(); }
    int Type() const { return GetParam(); }
    CTaskItem& Task() { return *g_TaskServer.GetTask(0); }
    std::string Log() { return Joined(testsupport::LogTexts(AllTaskLogLines(Task()))); }

    // What the user enters for the task type.
    WizardInput Input() {
        WizardInput input;
        input.taskName = "Type " + std::to_string(Type()) + " end to end";
        input.source = m_db.Info();
        input.destination = m_db2.Info();
        input.sourceDatabase = Source();
        input.newDestinationDatabase = Type() == 3;
        input.destinationDatabase = Type() == 3 ? NewDatabaseName() : m_dest.Name();
        input.folder = m_files.Folder() + "out";
        input.scriptLines = {"CREATE TABLE `" + Source() + "`.`made` (id INT PRIMARY KEY, word VARCHAR(20));",
                             "INSERT INTO `" + Source() + "`.`made` VALUES (1, 'alpha'), (2, 'beta');",
                             "UPDATE `" + Source() + "`.`tags` SET tag = 'changed' WHERE id = 1;"};
        input.restoreFile = m_files.Folder() + "restore.sql";
        std::ofstream(input.restoreFile, std::ios::binary)
            << "USE `" + m_dest.Name() + "`;\n" + Joined(SampleStatementsEnded());
        return input;
    }
    static std::vector<std::string> SampleStatementsEnded() {
        std::vector<std::string> statements = SampleStatements("");
        for (std::string& statement : statements)
            statement += ";";
        return statements;
    }
    std::string NewDatabaseName() const { return Source() + "_new"; }

    // New Task: the type chosen in the chooser, every page of the wizard filled, Finish, and Yes
    // to running the task at once.
    void CreateAndRun(const WizardInput& input) {
        Answers().ExpectDialog(QStringLiteral("CChooseTaskTypeDlg"), IDCANCEL, [this](QDialog& chooser) {
            const auto& choices = TaskTypeChoices();
            int row = 0;
            while (row < static_cast<int>(choices.size()) &&
                   choices[static_cast<std::size_t>(row)].taskType != Type())
                ++row;
            FindControl<QComboBox>(&chooser, CChooseTaskTypeDlg::kTaskType)->setCurrentIndex(row);
            QTest::mouseClick(FindControl<QPushButton>(&chooser, CChooseTaskTypeDlg::kCreateTask),
                              Qt::LeftButton);
        });
        Answers().ExpectDialog(QStringLiteral("CTaskWizardSheet"), IDCANCEL, [&](QDialog& dialog) {
            auto& sheet = static_cast<CTaskWizardSheet&>(dialog);
            ASSERT_EQ(sheet.Draft().m_nTaskType, Type());
            wizardtest::Click(sheet, wizardtest::kNext); // the welcome page
            for (WizardStep step : WizardSteps(Type())) {
                FillAndGoOn(sheet, Type(), step, input);
                if (HasFatalFailure())
                    return;
            }
            Answers().ExpectMessageBox(
                QString::fromStdString("Do you want to run the task (" + input.taskName + ") now?"), IDYES,
                MessageIcon::Question);
            wizardtest::Click(sheet, wizardtest::kFinish);
        });
        Click(cmd::ID_TASK_NEW);
        ASSERT_EQ(RowCount(), 1) << "the wizard did not finish";
        WaitForTheEnd();
    }

    void WaitForTheEnd() {
        ASSERT_TRUE(testsupport::WaitUntil([] { return !g_TaskServer.HasTaskThread(0); }, 600s));
        Tick();
        EXPECT_EQ(Cell(0, 1), "Stopped");
    }

    // Run Immediately in the main window, answered Yes.
    void RunAgain() {
        Select({0});
        Answers().ExpectMessageBox(
            QString::fromStdString("Do you want to run the task (" + Task().GetTaskName() + ") now?"), IDYES,
            MessageIcon::Question);
        Click(cmd::ID_RUN_IMMEDIATELY);
        WaitForTheEnd();
    }

    // Takes away what the run made, so that a second run has to make it again.
    void ClearResult() {
        switch (Type()) {
        case 2:
        case 7:
            m_db2.Exec("DROP DATABASE IF EXISTS `" + Source() + "`");
            break;
        case 3:
            m_db2.Exec("DROP DATABASE IF EXISTS `" + NewDatabaseName() + "`");
            break;
        case 4:
            for (const auto& entry : std::filesystem::directory_iterator(m_files.Folder() + "out"))
                std::filesystem::remove(entry.path());
            break;
        case 5:
            m_db.Exec("DROP TABLE `" + Source() + "`.`made`");
            m_db.Exec("UPDATE `" + Source() + "`.`tags` SET tag = 'red' WHERE id = 1");
            break;
        case 6:
        case 8:
            m_db2.Exec("DROP DATABASE `" + m_dest.Name() + "`");
            m_db2.Exec("CREATE DATABASE `" + m_dest.Name() + "`");
            break;
        default: // a backup adds new files
            break;
        }
    }

    // What the servers or files hold after the run.
    void CheckResult(const Contents& sourceBefore) {
        switch (Type()) {
        case 1: {
            const SBackupHistory history = ReadTaskBackupHistory(Task());
            ASSERT_FALSE(history.ARRAY_BACKUP_HISTORY.empty()) << Log();
            std::string error;
            ASSERT_TRUE(ReplayInto(m_db, Source(), history.ARRAY_BACKUP_HISTORY.back().BACKUP_FILES, error))
                << error;
            EXPECT_EQ(SampleContents(m_db, Source()), sourceBefore) << Log();
            break;
        }
        case 2:
        case 7:
            EXPECT_EQ(SampleContents(m_db2, Source()), sourceBefore) << Log();
            break;
        case 3:
            EXPECT_EQ(SampleContents(m_db2, NewDatabaseName()), sourceBefore) << Log();
            break;
        case 4:
            EXPECT_EQ(ExportedContents(Task().GetExportOptions(), Task().GetExportTables()),
                      ExpectedExport(m_db, Source()))
                << Log();
            break;
        case 5:
            EXPECT_EQ(m_db.Query("SELECT * FROM `" + Source() + "`.`made` ORDER BY id"),
                      (std::vector<testsupport::Row>{{"1", "alpha"}, {"2", "beta"}}))
                << Log();
            EXPECT_EQ(m_db.Scalar("SELECT tag FROM `" + Source() + "`.`tags` WHERE id = 1"), "changed");
            break;
        case 6:
        case 8:
            EXPECT_EQ(SampleContents(m_db2, m_dest.Name()), sourceBefore) << Log();
            break;
        default:
            FAIL() << "no check for type " << Type();
        }
    }

    static void ShowEveryTab(CTaskPropertySheet& sheet) {
        auto* tabs = sheet.findChild<QTabWidget*>(QStringLiteral("pages"));
        ASSERT_NE(tabs, nullptr);
        for (int i = 1; i < tabs->count(); ++i) {
            wizardtest::ClickTab(sheet, i);
            ASSERT_EQ(sheet.GetActiveIndex(), i)
                << "tab " << tabs->tabText(i).toStdString() << " did not open";
        }
        wizardtest::ClickTab(sheet, 0);
        ASSERT_EQ(sheet.GetActiveIndex(), 0);
    }
    static void TypeComment(CTaskPropertySheet& sheet, const QString& text) {
        auto* comment = FindControl<QPlainTextEdit>(sheet.GetActivePage(), TaskNameForm::kComment);
        ASSERT_NE(comment, nullptr);
        comment->setFocus();
        QTest::keyClicks(comment, text);
    }

    // The command opens the first task's property sheet: every tab shown, then `onFirstTab`, and OK.
    template <typename OnFirstTab> void ThroughEveryTab(int command, OnFirstTab onFirstTab) {
        Select({0});
        Answers().ExpectDialog(QStringLiteral("CTaskPropertySheet"), IDCANCEL, [&](QDialog& dialog) {
            auto& sheet = static_cast<CTaskPropertySheet&>(dialog);
            ShowEveryTab(sheet);
            if (HasFatalFailure())
                return;
            onFirstTab(sheet);
            wizardtest::Click(sheet, wizardtest::kOk);
        });
        Click(command);
    }

    // Edit: a comment typed on the first tab.
    void EditComment(const QString& comment) {
        ThroughEveryTab(cmd::ID_TASK_EDIT, [&](CTaskPropertySheet& sheet) { TypeComment(sheet, comment); });
    }

    // Properties: typing tried on the first tab.
    void ViewAndTryToChange() {
        ThroughEveryTab(cmd::ID_TASK_PROPERTIES, [](CTaskPropertySheet& sheet) {
            TypeComment(sheet, QStringLiteral(" viewed"));
            QTest::keyClicks(FindControl<QLineEdit>(sheet.GetActivePage(), TaskNameForm::kName),
                             QStringLiteral("x"));
        });
    }

    testsupport::TestServer m_db{testsupport::kBrowsedServer};
    testsupport::TestServer m_db2{"mariadb2"};
    testsupport::ScratchDatabase m_source{m_db, "e2e_src"};
    testsupport::ScratchDatabase m_dest{m_db2, "e2e_dst"};
    DropAtEnd m_copyOnDest{m_db2, m_source.Name()};
    DropAtEnd m_newOnDest{m_db2, m_source.Name() + "_new"};
    testsupport::TempFolder m_files;
    WizardTaskSheets m_realSheets{nullptr};
};

TEST_P(EveryTaskType, MadeInTheWizardItRunsFromTheMainWindowAndItsSheetsEditAndShowIt) {
    Open({});
    View().SetTaskSheets(&m_realSheets);
    const WizardInput input = Input();
    const Contents sourceBefore = SampleContents(m_db, Source());
    CreateAndRun(input);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(Task().GetTaskName(), input.taskName);
    CheckResult(sourceBefore);

    const SMySQLServer source = Task().GetSourceMySQLServer();
    const SMySQLServer destination = Task().GetDestMySQLServer();
    EditComment(QStringLiteral("checked by hand"));
    EXPECT_EQ(Task().GetTaskDescription(), "checked by hand");
    EXPECT_EQ(Task().GetTaskName(), input.taskName);
    EXPECT_EQ(Task().GetTaskStatus(), TaskStatus::Stopped);
    // Showing the server tabs changed no server.
    for (const auto& [before, after] : {std::pair{source, Task().GetSourceMySQLServer()},
                                        std::pair{destination, Task().GetDestMySQLServer()}}) {
        EXPECT_EQ(after.SERVER, before.SERVER);
        EXPECT_EQ(after.PORT, before.PORT);
        EXPECT_EQ(after.USERNAME, before.USERNAME);
        EXPECT_EQ(after.DATABASE, before.DATABASE);
    }

    // The task as the edit sheet stored it does the same again.
    ClearResult();
    RunAgain();
    CheckResult(sourceBefore);

    const std::string listBefore = testsupport::ReadWholeFile(TaskListPath());
    ASSERT_FALSE(listBefore.empty()) << "the edit stored no task list";
    ViewAndTryToChange();
    EXPECT_EQ(Task().GetTaskDescription(), "checked by hand");
    EXPECT_EQ(Task().GetTaskName(), input.taskName);
    EXPECT_EQ(testsupport::ReadWholeFile(TaskListPath()), listBefore) << "the view stored the task list";
}

INSTANTIATE_TEST_SUITE_P(Types, EveryTaskType, testing::Range(1, 9),
                         [](const auto& test) { return "Type" + std::to_string(test.param); });

} // namespace
