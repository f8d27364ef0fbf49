// The SQL script pages: the wizard page, the edit tab and the view tab, typed into and left as a
// user does, and a script loaded from a file.

#include "support/ui/wizard/WizardTestSupport.h"

#include "engine/CTaskServer.h"
#include "engine/routines/AllTaskRoutines.h"
#include "model/AllTaskLogLines.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "support/TaskTestEnvironment.h"
#include "support/TestServer.h"
#include "wizard/script/SqlScriptForm.h"
#include "wizard/sheets/CTaskPropertySheet.h"
#include "wizard/sheets/CTaskWizardSheet.h"
#include "wizard/sheets/WizardPageIds.h"
#include "wizard/widgets/WizardBitmaps.h"

#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace wizardtest;
using platform::ui::FilePickerKind;
using platform::ui::FindControl;
using platform::ui::IDOK;
using platform::ui::MessageIcon;

namespace {

using Statements = std::vector<std::string>;

// The count is set from the number of statements, so the two always agree.
SSQLScript Script(const Statements& statements) {
    SSQLScript script;
    script.SUM_SQL_SCRIPT = static_cast<std::int32_t>(statements.size());
    script.ARRAY_SQL_SCRIPT = statements;
    return script;
}

// Builds an ExecuteScript wizard that starts with the stored statements and opens the script page
// directly.
std::unique_ptr<CTaskWizardSheet> ScriptWizard(const Statements& stored) {
    CTaskItem task;
    task.SetTaskType(TaskType::ExecuteScript);
    task.SetSQLScript(Script(stored));
    auto sheet = NewTypeWizard(task);
    sheet->show();
    sheet->SetActivePage(sheet->FindPageIndex(page_id::kSqlScript));
    return sheet;
}

// Builds the edit or view sheet of a stored script task; the caller picks the tab with ClickTab.
std::unique_ptr<CTaskPropertySheet> ScriptSheet(std::uint8_t mode, const Statements& stored) {
    auto sheet = std::make_unique<CTaskPropertySheet>(QStringLiteral("Edit Task"), nullptr, 0);
    sheet->Draft().m_nMode = mode;
    sheet->Draft().m_nTaskType = TaskType::ExecuteScript;
    sheet->Draft().m_taskItem.SetTaskType(TaskType::ExecuteScript);
    sheet->Draft().m_taskItem.SetTaskName("Purge");
    sheet->Draft().m_taskItem.SetSQLScript(Script(stored));
    sheet->AddPagesForType(TaskType::ExecuteScript);
    sheet->show();
    return sheet;
}

// Finds the script box on the active page; the result is null on a page without one.
QPlainTextEdit* Box(platform::ui::PropertySheet& sheet) {
    return FindControl<QPlainTextEdit>(sheet.GetActivePage(), SqlScriptForm::kScript);
}

// Types the lines into the box as keys, replacing what it held.
void TypeLines(QPlainTextEdit& box, const QStringList& lines) {
    box.setFocus();
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Delete);
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClicks(&box, lines[i]);
    }
}

TEST_F(TaskSheetTest, TheWizardPageSplitsTheTypedScriptOnNext) {
    auto sheet = ScriptWizard({});
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Task Wizard - Execute SQL script - Step 3 of 5"));
    QPlainTextEdit* box = Box(*sheet);
    ASSERT_NE(box, nullptr);
    // The page opens empty and puts focus in the box.
    EXPECT_TRUE(box->toPlainText().isEmpty());
    EXPECT_EQ(sheet->focusWidget(), box);

    TypeLines(*box, {"-- nightly", "DELETE FROM log", "  WHERE id < 10;", "", "OPTIMIZE TABLE log"});
    Click(*sheet, kNext);
    EXPECT_EQ(sheet->GetActivePage()->TemplateId(), page_id::kSchedule);
    // The comment line is dropped, a statement ends at each line ending in ";", its inner newline
    // and indentation are kept, and the last statement gets a ";" added.
    const Statements expected = {"DELETE FROM log\n  WHERE id < 10;", "OPTIMIZE TABLE log;"};
    EXPECT_EQ(sheet->Draft().m_taskItem.GetSQLScript().ARRAY_SQL_SCRIPT, expected);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetSQLScript().SUM_SQL_SCRIPT, 2);
    EXPECT_EQ(sheet->Draft().m_arrSqlStatements, expected);
}

TEST_F(TaskSheetTest, AScriptWithoutStatementsIsRefusedAndTheStoredOneKept) {
    auto sheet = ScriptWizard({"SELECT 1;"});
    QPlainTextEdit* box = Box(*sheet);
    // Stored statements are shown each followed by a blank line.
    EXPECT_EQ(box->toPlainText(), QStringLiteral("SELECT 1;\n\n"));
    // Only a comment and spaces: no statement is left after splitting.
    TypeLines(*box, {"-- only a comment", "   "});
    testsupport::Answers().ExpectMessageBox(QStringLiteral("Please enter the SQL script."), IDOK,
                                            MessageIcon::Exclamation);
    Click(*sheet, kNext);
    EXPECT_EQ(sheet->GetActivePage()->TemplateId(), page_id::kSqlScript);
    EXPECT_EQ(sheet->focusWidget(), box);
    // The refused Next leaves the stored script as it was and stores nothing in the draft's
    // statement list.
    EXPECT_EQ(sheet->Draft().m_taskItem.GetSQLScript().ARRAY_SQL_SCRIPT, Statements{"SELECT 1;"});
    EXPECT_TRUE(sheet->Draft().m_arrSqlStatements.empty());
}

// What the line rule cannot split as the server reads it is asked about on Next, naming the line: a
// DELIMITER line, which the task does not understand (with the count of statements the run would
// send), and a line whose ";" would cut a statement inside quoted text. No, what Enter chooses, keeps
// the user on the page; Yes takes the script as split.
TEST_F(TaskSheetTest, WhatTheLineRuleCannotSplitIsAskedAboutNamingTheLine) {
    // In both cases the lines ending in ";" make three statements: two SELECT lines and "DELIMITER
    // ;" in the first, and each of the three lines in the second.
    const struct {
        QStringList lines;
        const char* question;
    } cases[] = {
        {{"DELIMITER //", "CREATE PROCEDURE p()", "BEGIN", "  SELECT 1;", "  SELECT 2;", "END //",
          "DELIMITER ;"},
         "Line 1 is a DELIMITER command, which this task does not understand: the server refuses it, and a "
         "statement is cut at every line that ends in \";\" (3 statements here). Write a routine on one line "
         "instead.\n\nDo you want to keep the script as it is?"},
        {{"DELETE FROM t WHERE id = 5;", "INSERT INTO t VALUES (5, 'multi;", "line');"},
         "Line 2 ends in \";\" inside quoted text: the task cuts a statement at every line that ends in "
         "\";\", so this statement is sent in pieces, each as a statement of its own, and a piece that "
         "is a whole statement runs (a DELETE deletes). Move the \";\" away from the end of the line, or "
         "join the quoted text's lines.\n\nDo you want to keep the script as it is?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.front().toStdString());
        auto sheet = ScriptWizard({});
        QPlainTextEdit* box = Box(*sheet);
        TypeLines(*box, c.lines);
        const QString question = QString::fromUtf8(c.question);
        // Answering No must keep the page and store nothing.
        testsupport::Answers().ExpectMessageBox(question, platform::ui::IDNO, MessageIcon::Exclamation);
        Click(*sheet, kNext);
        ASSERT_FALSE(testsupport::Answers().Boxes().empty());
        const platform::ui::MessageBoxRequest asked = testsupport::Answers().Boxes().back();
        EXPECT_EQ(asked.defaultAnswer, platform::ui::IDNO);
        // A real message box is built from the recorded request, to check that No is its default
        // button and that Enter therefore picks No.
        const std::unique_ptr<QMessageBox> shown = platform::ui::BuildMessageBox(nullptr, asked);
        EXPECT_EQ(shown->defaultButton(), shown->button(QMessageBox::No));
        EXPECT_EQ(sheet->GetActivePage()->TemplateId(), page_id::kSqlScript);
        EXPECT_EQ(sheet->focusWidget(), box);
        EXPECT_TRUE(sheet->Draft().m_taskItem.GetSQLScript().ARRAY_SQL_SCRIPT.empty());

        // Answering Yes accepts the script as it was split.
        testsupport::Answers().ExpectMessageBox(question, platform::ui::IDYES, MessageIcon::Exclamation);
        Click(*sheet, kNext);
        EXPECT_EQ(sheet->GetActivePage()->TemplateId(), page_id::kSchedule);
        EXPECT_EQ(sheet->Draft().m_taskItem.GetSQLScript().ARRAY_SQL_SCRIPT.size(), 3u);
    }
}

TEST_F(TaskSheetTest, AScriptFileReplacesTheTextUpToAZeroByte) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("purge.sql"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Passing a length writes the zero byte and what follows it, which a bare C string would stop
    // at. Loading must replace the typed text, stop at the zero byte and turn CRLF into plain
    // newlines.
    file.write(QByteArray("DELETE FROM a;\r\nDELETE FROM b\r\n  WHERE x = 1;\r\n\0DROP TABLE c;", 60));
    file.close();

    auto sheet = ScriptWizard({});
    QPlainTextEdit* box = Box(*sheet);
    TypeLines(*box, {"SELECT 'typed before';"});
    testsupport::Answers().ExpectFilePicker(FilePickerKind::OpenFile, {path});
    QTest::mouseClick(FindControl<QPushButton>(sheet->GetActivePage(), SqlScriptForm::kAddFromFile),
                      Qt::LeftButton);
    EXPECT_FALSE(box->toPlainText().contains(QStringLiteral("typed before")));
    EXPECT_FALSE(box->toPlainText().contains(QStringLiteral("DROP")));
    Click(*sheet, kNext);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetSQLScript().ARRAY_SQL_SCRIPT,
              (Statements{"DELETE FROM a;", "DELETE FROM b\n  WHERE x = 1;"}));

    // Cancel changes nothing; a file that cannot be read says so and keeps the text.
    sheet->SetActivePage(sheet->FindPageIndex(page_id::kSqlScript));
    const QString before = box->toPlainText();
    // An empty file list stands for Cancel, so nothing changes.
    testsupport::Answers().ExpectFilePicker(FilePickerKind::OpenFile, {});
    QTest::mouseClick(FindControl<QPushButton>(sheet->GetActivePage(), SqlScriptForm::kAddFromFile),
                      Qt::LeftButton);
    // Choosing a file that does not exist shows the Stop box and leaves the text as it was.
    testsupport::Answers().ExpectFilePicker(FilePickerKind::OpenFile,
                                            {folder.filePath(QStringLiteral("gone.sql"))});
    testsupport::Answers().ExpectMessageBox(QStringLiteral("Failed to open the file!"), IDOK,
                                            MessageIcon::Stop);
    QTest::mouseClick(FindControl<QPushButton>(sheet->GetActivePage(), SqlScriptForm::kAddFromFile),
                      Qt::LeftButton);
    EXPECT_EQ(box->toPlainText(), before);
}

TEST_F(TaskSheetTest, AScriptFileKeepsEveryCharacterInUtf8AndInLatin1) {
    QTemporaryDir folder;
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {{"utf8.sql", QByteArray("UPDATE t SET s = 'caf\xc3\xa9 \xe8\xae\xa2';")},
                 {"latin1.sql", QByteArray("UPDATE t SET s = 'caf\xe9';")}};
    const QString expected[] = {QStringLiteral("UPDATE t SET s = 'café 订';"),
                                QStringLiteral("UPDATE t SET s = 'café';")};
    auto sheet = ScriptWizard({});
    // Each load replaces the box, so the second check sees only the second file's text.
    for (int i = 0; i < 2; ++i) {
        const QString path = folder.filePath(QString::fromLatin1(files[i].name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(files[i].bytes);
        file.close();
        testsupport::Answers().ExpectFilePicker(FilePickerKind::OpenFile, {path});
        QTest::mouseClick(FindControl<QPushButton>(sheet->GetActivePage(), SqlScriptForm::kAddFromFile),
                          Qt::LeftButton);
        EXPECT_EQ(Box(*sheet)->toPlainText(), expected[i]) << files[i].name;
    }
}

TEST_F(TaskSheetTest, TheEditTabStoresWhenLeftAndTheViewTabsStoreNothing) {
    const Statements stored = {"UPDATE t\nSET a = 1;", "SELECT 2;"};
    auto edit = ScriptSheet(SheetMode::Edit, stored);
    ClickTab(*edit, 2);
    QPlainTextEdit* box = Box(*edit);
    ASSERT_NE(box, nullptr);
    // The edit tab shows the stored statements each followed by a blank line, and the box can be
    // typed into.
    EXPECT_EQ(box->toPlainText(), QStringLiteral("UPDATE t\nSET a = 1;\n\nSELECT 2;\n\n"));
    EXPECT_FALSE(box->isReadOnly());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End puts the cursor after the last blank line, so the typed text becomes a third
    // statement, which gets its ";" when the tab is left.
    QTest::keyClicks(box, QStringLiteral("SELECT 3"));
    ClickTab(*edit, 3);
    EXPECT_EQ(edit->Draft().m_taskItem.GetSQLScript().ARRAY_SQL_SCRIPT,
              (Statements{"UPDATE t\nSET a = 1;", "SELECT 2;", "SELECT 3;"}));

    ClickTab(*edit, 2);
    // A list of one empty line clears the box, so OK is refused and the sheet stays open on tab 2.
    TypeLines(*Box(*edit), {""});
    testsupport::Answers().ExpectMessageBox(QStringLiteral("Please enter the SQL script."), IDOK,
                                            MessageIcon::Exclamation);
    Click(*edit, kOk);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->GetActiveIndex(), 2);

    // The script of a task shown in Properties cannot be changed: keys typed into the box change
    // nothing, no script can be added from a file, and leaving the tab or OK stores nothing.
    auto view = ScriptSheet(SheetMode::View, stored);
    ClickTab(*view, 2);
    EXPECT_EQ(PageName(*view->GetActivePage()), QStringLiteral("CPageViewSQLScriptDlg"));
    QPlainTextEdit* shown = Box(*view);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isReadOnly());
    EXPECT_EQ(shown->toPlainText(), QStringLiteral("UPDATE t\nSET a = 1;\n\nSELECT 2;\n\n"));
    EXPECT_EQ(FindControl<QPushButton>(view->GetActivePage(), SqlScriptForm::kAddFromFile), nullptr);
    shown->setFocus();
    QTest::keyClick(shown, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(shown, QStringLiteral("SELECT 3"));
    // Ctrl+A and Delete are tried as well as typing; the read-only box keeps every character.
    QTest::keyClick(shown, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(shown, Qt::Key_Delete);
    EXPECT_EQ(shown->toPlainText(), QStringLiteral("UPDATE t\nSET a = 1;\n\nSELECT 2;\n\n"));
    ClickTab(*view, 0);
    EXPECT_EQ(view->Draft().m_taskItem.GetSQLScript().ARRAY_SQL_SCRIPT, stored);
    Click(*view, kOk);
    EXPECT_EQ(view->result(), IDOK);
    EXPECT_EQ(view->Draft().m_taskItem.GetSQLScript().ARRAY_SQL_SCRIPT, stored);
}

// A script file that sets NO_BACKSLASH_ESCAPES before a function whose body holds '\\': the page
// reads its quotes in that mode (nothing to ask about), and the task runs every statement of it as
// the standard client runs the file: the function, the table and the rows after it come out alike.
TEST_F(TaskSheetTest, AScriptFileInTheModeItSetsRunsAsTheClientRunsIt) {
    // The same script runs once through the task, into one scratch database, and once through the
    // standard client, into another.
    testsupport::TaskTestEnvironment environment;
    testsupport::TestServer db;
    testsupport::ScratchDatabase byTask(db, "scripttask"), byClient(db, "scriptclient");
    // With NO_BACKSLASH_ESCAPES set, 'C:\' and 'D:\' are complete strings. After the saved mode
    // comes back, \' escapes a quote, so 'x\';' holds x'; and 'E:\\' holds E:\. The page must
    // follow both modes to find each statement's end without asking anything.
    const auto script = [](const std::string& database) {
        const std::string q = "`" + database + "`.";
        return "SET @saved = @@sql_mode;\n"
               "SET sql_mode = 'NO_BACKSLASH_ESCAPES';\n"
               "CREATE FUNCTION " +
               q +
               "a_path() RETURNS VARCHAR(20) DETERMINISTIC RETURN 'C:\\';\n"
               "CREATE TABLE " +
               q +
               "t (v VARCHAR(20));\n"
               "INSERT INTO " +
               q +
               "t VALUES ('D:\\'), ('it''s;'\n  );\n"
               "SET sql_mode = @saved;\n"
               "INSERT INTO " +
               q + "t VALUES ('x\\';'), ('E:\\\\');\n";
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("paths.sql"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(script(byTask.Name())));
    file.close();

    auto sheet = ScriptWizard({});
    testsupport::Answers().ExpectFilePicker(FilePickerKind::OpenFile, {path});
    QTest::mouseClick(FindControl<QPushButton>(sheet->GetActivePage(), SqlScriptForm::kAddFromFile),
                      Qt::LeftButton);
    Click(*sheet, kNext);
    EXPECT_TRUE(testsupport::Answers().Boxes().empty());
    EXPECT_EQ(sheet->GetActivePage()->TemplateId(), page_id::kSchedule);
    const Statements statements = sheet->Draft().m_taskItem.GetSQLScript().ARRAY_SQL_SCRIPT;
    // Seven statements: three SETs, the function, the table, and two INSERTs, the first of them on
    // two lines.
    EXPECT_EQ(statements.size(), 7u);

    // The statements are run by a task server thread; the test waits up to 60 seconds for the
    // thread to end.
    CTaskServer server{AllTaskRoutines()};
    CTaskItem task = testsupport::ScriptTask(db, statements);
    const std::int32_t index = server.AddTask(task);
    server.GetTask(index)->SetRunNow(1);
    server.StartTaskThread(index);
    ASSERT_TRUE(
        testsupport::WaitUntil([&] { return !server.HasTaskThread(index); }, std::chrono::seconds(60)));
    std::vector<std::string> errors;
    bool executed = false;
    // The run's log must hold no error lines and must report all seven statements executed.
    for (const STaskLogItem& line : AllTaskLogLines(server.GetTaskCopy(index))) {
        if (line.TYPE == LogType::Error)
            errors.push_back(line.INFORMATION);
        executed = executed || line.INFORMATION == "Executed: 7 statements";
    }
    EXPECT_EQ(errors, std::vector<std::string>());
    EXPECT_TRUE(executed);
    // The client's exit status must be 0 before its database is compared with the task's.
    ASSERT_EQ(db.RunClient(script(byClient.Name())), 0);

    // Both databases must give the same function result and the same rows.
    for (const std::string& database : {byTask.Name(), byClient.Name()}) {
        SCOPED_TRACE(database);
        EXPECT_EQ(db.Scalar("SELECT `" + database + "`.a_path()"), "C:\\");
        EXPECT_EQ(db.Query("SELECT v FROM `" + database + "`.t ORDER BY v"),
                  (std::vector<testsupport::Row>{{"D:\\"}, {"E:\\"}, {"it's;"}, {"x';"}}));
    }
}

} // namespace
