/*
 * Drives the new-task wizard's pages as a user would. Fill chooses what to do from the step: it
 * types into the active page's controls or clicks its buttons. It also queues answers for the
 * message boxes and file pickers that the page will open. FillAndGoOn calls Fill and then clicks
 * Next, and it treats a page that does not change as a failure. The helpers stop at the first
 * fatal assertion instead of acting on a half-filled page.
 */
#include "WizardInput.h"

#include "support/ui/wizard/PickerTestSupport.h"
#include "support/ui/wizard/SheetsAtPage.h"
#include "support/ui/wizard/WizardTestSupport.h"

#include "dialogs/ServerFieldIds.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "support/ui/UiTest.h"
#include "wizard/backup/CBackupFilePageBase.h"
#include "wizard/export/ExportFileForm.h"
#include "wizard/pickers/CTablePickerPage.h"
#include "wizard/pickers/SelectTablesPanel.h"
#include "wizard/restore/RestoreFilesPanel.h"
#include "wizard/script/SqlScriptForm.h"
#include "wizard/server/DestDatabaseGroup.h"
#include "wizard/server/SourceDatabaseBox.h"
#include "wizard/sheets/CTaskWizardSheet.h"
#include "wizard/sheets/TaskNameForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using platform::ui::FindControl;
using platform::ui::IDYES;
using platform::ui::MessageIcon;
using testsupport::Answers;

namespace endtoend {

// Each value is typed into the server field of that id on the active page, in the order host,
// port, user name, password.
void FillServerBlock(platform::ui::PropertySheet& sheet, const testsupport::TestServerInfo& server) {
    wizardtest::TypeInto(sheet, server_field_ids::kHost, QString::fromStdString(server.host));
    wizardtest::TypeInto(sheet, server_field_ids::kPort, QString::number(server.port));
    wizardtest::TypeInto(sheet, server_field_ids::kUsername, QString::fromStdString(server.user));
    wizardtest::TypeInto(sheet, server_field_ids::kPassword, QString::fromStdString(server.password));
}

void TypeIntoCombo(platform::ui::PropertySheet& sheet, int id, const QString& text) {
    auto* combo = FindControl<QComboBox>(sheet.GetActivePage(), id);
    // A failed ASSERT returns only from this function, so callers learn of it through
    // HasFatalFailure, as FillAndGoOn does.
    ASSERT_NE(combo, nullptr) << "no combo box " << id;
    ASSERT_NE(combo->lineEdit(), nullptr) << "combo box " << id << " takes no typing";
    QLineEdit* edit = combo->lineEdit();
    // Focus, select all and Delete clear the old text, so the keystrokes that follow replace it
    // rather than append to it.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

namespace {

// These are the same four types for which PassStandInServerPage loads lists from the source
// server.
bool CollectsDatabases(int type) {
    return type == 1 || type == 2 || type == 4 || type == 7;
}

void TypeScript(platform::ui::PropertySheet& sheet, const std::vector<std::string>& lines) {
    auto* box = FindControl<QPlainTextEdit>(sheet.GetActivePage(), SqlScriptForm::kScript);
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    // Return goes only between lines, so the box ends up with as many lines as the input has and
    // no trailing empty line.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, QString::fromStdString(lines[i]));
    }
}

// The page's own controls, before its Next.
void Fill(CTaskWizardSheet& sheet, int type, WizardStep step, const WizardInput& input) {
    const QString database = QString::fromStdString(input.sourceDatabase);
    switch (step) {
    case WizardStep::TaskName:
        wizardtest::TypeInto(sheet, TaskNameForm::kName, QString::fromStdString(input.taskName));
        break;
    case WizardStep::SourceServer:
        FillServerBlock(sheet, input.source);
        if (CollectsDatabases(type))
            Answers().ExpectMessageBox(wizardtest::CollectDatabasesQuestion(), IDYES, MessageIcon::Question);
        break;
    case WizardStep::DestServer:
        FillServerBlock(sheet, input.destination);
        break;
    case WizardStep::ChooseDatabases: {
        CMutiTreeCtrl* tree = pickertest::TreeOf(sheet);
        ASSERT_NE(tree, nullptr);
        // Ticks the tree node named after the source database.
        pickertest::ClickBox(*tree, pickertest::Node(*tree, input.sourceDatabase));
        break;
    }
    case WizardStep::SelectTables:
        // Typing the database and then clicking Display and Add All moves all of its tables into
        // the selection.
        TypeIntoCombo(sheet, SelectTablesPanel::kDatabase, database);
        wizardtest::ClickControl(sheet, SelectTablesPanel::kDisplay);
        wizardtest::ClickControl(sheet, SelectTablesPanel::kAddAll);
        break;
    case WizardStep::ExportFile:
    case WizardStep::BackupFile:
        // The same folder from the input goes to the export page's directory box or to the backup
        // page's folder box.
        wizardtest::TypeInto(
            sheet, step == WizardStep::ExportFile ? ExportFileForm::kDirectory : CBackupFilePageBase::kFolder,
            QString::fromStdString(input.folder));
        break;
    case WizardStep::SqlScript:
        TypeScript(sheet, input.scriptLines);
        break;
    case WizardStep::SourceDatabase:
        FillServerBlock(sheet, input.source);
        TypeIntoCombo(sheet, kSourceDatabaseBoxId, database);
        Answers().ExpectMessageBox(wizardtest::CollectTablesQuestion(), IDYES, MessageIcon::Question);
        break;
    case WizardStep::ChooseTables:
        wizardtest::ClickControl(sheet, CTablePickerPage::kSelectAll);
        break;
    case WizardStep::DestDatabase:
        FillServerBlock(sheet, input.destination);
        // The radio choice decides whether the name is typed as a new database or into the list of
        // existing ones.
        if (input.newDestinationDatabase) {
            wizardtest::ClickControl(sheet, DestDatabaseGroup::kNew);
            wizardtest::TypeInto(sheet, DestDatabaseGroup::kNewName,
                                 QString::fromStdString(input.destinationDatabase));
        } else {
            wizardtest::ClickControl(sheet, DestDatabaseGroup::kExisting);
            TypeIntoCombo(sheet, DestDatabaseGroup::kDatabase,
                          QString::fromStdString(input.destinationDatabase));
        }
        break;
    case WizardStep::RestoreFiles:
        // The picker's answer is queued before Add, which opens the picker. The drop and delete
        // question is answered Yes.
        Answers().ExpectFilePicker(platform::ui::FilePickerKind::OpenFiles,
                                   {QString::fromStdString(input.restoreFile)});
        wizardtest::ClickControl(sheet, RestoreFilesPanel::kAdd);
        Answers().ExpectMessageBox(wizardtest::DropDeleteQuestion(), IDYES, MessageIcon::Question);
        break;
    case WizardStep::Compression:
    case WizardStep::Buffer:
    // Nothing is typed on these pages, so they go on with their defaults.
    case WizardStep::Schedule: // Manual, as it comes
    case WizardStep::Summary:
        break;
    }
}

} // namespace

void FillAndGoOn(CTaskWizardSheet& sheet, int type, WizardStep step, const WizardInput& input) {
    Fill(sheet, type, step, input);
    // A fatal failure in Fill means Next is not clicked. The summary page is left for the caller
    // to finish.
    if (::testing::Test::HasFatalFailure() || step == WizardStep::Summary)
        return;
    const int before = sheet.GetActiveIndex();
    wizardtest::Click(sheet, wizardtest::kNext);
    // The index is unchanged when the page refused to go on, and the message names the page that
    // stayed.
    ASSERT_NE(sheet.GetActiveIndex(), before)
        << "Next stayed on " << wizardtest::PageName(*sheet.GetActivePage()).toStdString();
}

} // namespace endtoend
