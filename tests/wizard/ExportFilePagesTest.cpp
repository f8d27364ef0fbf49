// The export file pages: the proposed folder, the type defaults kept as typed escapes, the folder
// check, and what the wizard page, the edit tab and the view tab store and show.

#include "support/ui/wizard/WizardTestSupport.h"

#include "model/Globals.h"
#include "platform/Clock.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/TitleWidth.h"
#include "wizard/backup/BackupFileRules.h"
#include "wizard/export/ExportFileForm.h"
#include "wizard/export/ExportFileRules.h"
#include "wizard/sheets/CTaskPropertySheet.h"
#include "wizard/sheets/CTaskWizardSheet.h"
#include "wizard/sheets/WizardPageIds.h"
#include "wizard/widgets/WizardBitmaps.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace wizardtest;
using platform::DateTime;
using platform::ui::FilePickerKind;
using platform::ui::FindControl;
using platform::ui::IDOK;
using platform::ui::MessageIcon;

namespace {

TEST(ExportFileRules, TheProposedFolderComesFromTheTaskName) {
    // The clock is fixed so that the time stamp added to a changed name is known in advance. The
    // expected folders show the rule. A name that needs no change is used as it is with no stamp,
    // as in "Sales". When characters are dropped, or spaces are trimmed, the stamp is added after
    // an underscore, as in "My: Export" giving "My Export_" plus the stamp. A name with nothing
    // left becomes "Default" with the stamp.
    const DateTime now = DateTime::FromParts(2024, 3, 5, 7, 8, 9);
    const struct {
        const char* name;
        DateTime now;
        const char* folder;
    } cases[] = {
        {"Sales Report 2024", now, "/srv/exp/Sales Report 2024/"},
        {"Sales", now, "/srv/exp/Sales/"},
        {"My: Export", now, "/srv/exp/My Export_202435789/"},
        {"a/b", now, "/srv/exp/ab_202435789/"},
        {" padded ", now, "/srv/exp/padded_202435789/"},
        {"???", now, "/srv/exp/Default_202435789/"},
        {"", now, "/srv/exp/Default_202435789/"},
        {"x*y", DateTime(), "/srv/exp/xy_-1-1-1-1-1-1/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The base folder is passed with its final "/", and every proposed folder ends in "/".
        EXPECT_EQ(ProposeExportFolder(c.name, "/srv/exp/", c.now), c.folder);
    }
}

TEST(ExportFileRules, TypesTextsAndFolders) {
    // The combo index is the type value less one. Type value 0, and values past the last type such
    // as 5, fall back to index 0, the CSV item. So Html gives index 2.
    EXPECT_EQ(ExportTypeIndex(0), 0);
    EXPECT_EQ(ExportTypeIndex(ExportFileType::Html), 2);
    EXPECT_EQ(ExportTypeIndex(5), 0);
    const char* texts[] = {"None",
                           "CSV File  (Table Export)",
                           "XML File  (Table Export)",
                           "HTML File  (Table Export)",
                           "TEXT File  (Table Export)",
                           "None"};
    // Values 1 to 4 name the four file kinds, and both 0 and 5 give "None".
    for (int type = 0; type <= 5; ++type)
        EXPECT_EQ(ExportFileTypeText(type), texts[type]) << type;
    // FolderToBrowse drops one final "/" unless the folder is the root. WithFinalSlash adds one
    // only when it is missing.
    EXPECT_EQ(FolderToBrowse("/srv/exp/"), "/srv/exp");
    EXPECT_EQ(FolderToBrowse("/"), "/");
    EXPECT_EQ(FolderToBrowse("/srv"), "/srv");
    EXPECT_EQ(WithFinalSlash("/srv/exp"), "/srv/exp/");
    EXPECT_EQ(WithFinalSlash("/"), "/");
}

// What LOAD DATA cannot read back is refused: no field or line separator, an enclosure or an escape
// of more than one character.
TEST(ExportFileRules, WhatTheFileCannotBeReadBackWithIsRefused) {
    // The separators are given as typed text, so "\\t" counts as one escaped character and "\\\\"
    // as one escaped backslash. The field and line terminators may be longer, as "||" and "<>"
    // show. Only the enclosure and the escape are held to one character, and both may be empty.
    const struct {
        const char* terminated;
        const char* enclosed;
        const char* escaped;
        const char* lines;
        int refused; // the separator box; -1: taken
    } cases[] = {
        {",", "\"", "\\\\", "\\r\\n", -1},
        {"\\t", "", "", "\\n", -1},
        {";", "'", "\\", "\\n", -1},
        {"||", "", "!", "<>", -1},
        {",", "\\t", "", "\\n", -1},
        {"", "\"", "\\\\", "\\n", 0},
        {"", "", "", "", 0},
        {",", "\"\"", "\\\\", "\\n", 1},
        {",", "ab", "", "\\n", 1},
        {",", "\\t\\n", "", "\\n", 1},
        {",", "\"", "ab", "\\n", 2},
        {",", "", "\\\\\\\\", "\\n", 2},
        {",", "", "\\t\\n", "\\n", 2},
        {",", "", "\\\\x", "\\n", 2},
        {",", "\"", "\\\\", "", 3},
        {"\\t", "", "", "", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.terminated) + " / " + c.enclosed + " / " + c.escaped + " / " + c.lines);
        const SeparatorRefusal refusal = RefuseExportSeparators(c.terminated, c.enclosed, c.escaped, c.lines);
        // A null message means every separator was taken; separator is read only when there is a
        // message. When the field and line terminators are both empty, box 0 is the one reported.
        EXPECT_EQ(refusal.message ? refusal.separator : -1, c.refused);
    }
}

TEST(ExportFileRules, OnlyTheLastLevelOfAFolderIsMade) {
    // The temporary folder and everything made inside it are removed when the test ends.
    QTemporaryDir base;
    const std::string root = base.path().toStdString();
    EXPECT_TRUE(CreateFolderIfMissing(root));
    EXPECT_TRUE(CreateFolderIfMissing(root + "/made/"));
    EXPECT_TRUE(QDir(base.filePath(QStringLiteral("made"))).exists());
    // Two missing levels are refused, and not even the first of them is created.
    EXPECT_FALSE(CreateFolderIfMissing(root + "/one/two/"));
    EXPECT_FALSE(QDir(base.filePath(QStringLiteral("one"))).exists());
    EXPECT_FALSE(CreateFolderIfMissing("relative/"));
    // A plain file stands where a folder is asked for, and the call must refuse it.
    QFile file(base.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(CreateFolderIfMissing(root + "/plain"));
}

class ExportFileTest : public TaskSheetTest {
protected:
    // Each helper looks its control up again on the active page, so it always reaches the page the
    // sheet shows now.
    platform::ui::PropertyPage* Page() const { return m_sheet->GetActivePage(); }
    QComboBox* Type() const { return FindControl<QComboBox>(Page(), ExportFileForm::kType); }
    QString Sample() const { return FindControl<QLabel>(Page(), ExportFileForm::kSample)->text(); }
    QLineEdit* Box(int id) const { return FindControl<QLineEdit>(Page(), id); }
    QCheckBox* ColumnNames() const { return FindControl<QCheckBox>(Page(), ExportFileForm::kColumnNames); }
    // The boxes come in the order of kSeparators: field terminator, enclosure, escape and line
    // terminator, which are boxes 0 to 3 in the refusal tests.
    QStringList Separators() const {
        QStringList texts;
        for (int id : ExportFileForm::kSeparators)
            texts << Box(id)->text();
        return texts;
    }
    // Chooses the type with the keyboard, one step at a time.
    void ChooseType(int index) {
        // Arrow keys step through every item in between. Going from 0 to 3 therefore passes XML
        // and HTML, and each change runs the page's handling of that type.
        Type()->setFocus();
        while (Type()->currentIndex() < index)
            QTest::keyClick(Type(), Qt::Key_Down);
        while (Type()->currentIndex() > index)
            QTest::keyClick(Type(), Qt::Key_Up);
    }
    // Opens the type's list and takes the item it stands on, as Return in the open list does.
    void ChooseShownTypeAgain() {
        Type()->showPopup();
        // The spy is made before the key is sent, so it records the activation that Return in the
        // open list gives. The assert returns only from this helper.
        QSignalSpy chosen(Type(), &QComboBox::activated);
        QTest::keyClick(Type()->view(), Qt::Key_Return);
        ASSERT_EQ(chosen.count(), 1);
    }
    void TypeDirectory(const QString& text) {
        // The old text is cleared first so the typed text replaces it rather than adding to it.
        Box(ExportFileForm::kDirectory)->setFocus();
        Box(ExportFileForm::kDirectory)->selectAll();
        QTest::keyClick(Box(ExportFileForm::kDirectory), Qt::Key_Delete);
        QTest::keyClicks(Box(ExportFileForm::kDirectory), text);
    }

    // This is a real folder on disk for the directory checks. m_sheet stays in the fixture so the
    // helpers can reach the active page.
    QTemporaryDir m_folder;
    std::unique_ptr<CTaskSheet> m_sheet;
};

TEST_F(ExportFileTest, TheWizardPageStartsWithCsvAndStoresTheTypedSettings) {
    const std::string backupFolder = m_folder.path().toStdString() + "/";
    struct KeepBackupFolder {
        // g_SystemOptions is a global shared by all tests, so the folder is put back when the test
        // ends, whether it passes or fails.
        std::string saved = g_SystemOptions.BACKUP_FOLDER;
        ~KeepBackupFolder() { g_SystemOptions.BACKUP_FOLDER = saved; }
    } keep;
    g_SystemOptions.BACKUP_FOLDER = backupFolder;
    const platform::Clock::Override clock([] { return DateTime::FromParts(2024, 3, 5, 7, 8, 9); });
    CTaskItem task;
    task.SetTaskType(TaskType::ExportTables);
    task.SetTaskName("My: Export");
    SExportOptions stored;
    stored.EXPORT_FILE_TYPE = ExportFileType::Html;
    stored.FIELDS_TERMINATED = ";";
    task.SetExportOptions(stored);
    auto wizard = NewTypeWizard(task);
    wizard->show();
    // The test jumps straight to the export file page without going through the earlier steps.
    wizard->SetActivePage(wizard->FindPageIndex(page_id::kExportFile));
    m_sheet = std::move(wizard);
    EXPECT_EQ(m_sheet->windowTitle(),
              QStringLiteral(
                  "Task Wizard - Export MySQL tables and views to CSV/XML/HTML/TEXT files - Step 4 of 6"));

    EXPECT_EQ(Type()->currentIndex(), 0);
    // The list items have their own padded texts, which differ from ExportFileTypeText.
    EXPECT_EQ(Type()->itemText(2), QStringLiteral("  HTML Files  "));
    EXPECT_EQ(Sample(), QStringLiteral("Tablename.csv"));
    // The CSV defaults are kept as typed escapes: a doubled backslash and "\r\n" written as text.
    EXPECT_EQ(Separators(), (QStringList{",", "\"", "\\\\", "\\r\\n"}));
    EXPECT_EQ(Box(ExportFileForm::kDirectory)->text(),
              QString::fromStdString(backupFolder + "My Export_202435789/"));

    // The tick is set here so the later type changes can be seen to clear it.
    ColumnNames()->click();
    ChooseType(1);
    EXPECT_EQ(Sample(), QStringLiteral("Tablename.xml"));
    // XML empties and disables the separators and the column-names box.
    EXPECT_EQ(Separators(), (QStringList{"", "", "", ""}));
    EXPECT_FALSE(Box(ExportFileForm::kSeparators[0])->isEnabled());
    EXPECT_FALSE(ColumnNames()->isEnabled());
    ChooseType(3);
    EXPECT_EQ(Sample(), QStringLiteral("Tablename.txt"));
    EXPECT_EQ(Separators(), (QStringList{"\\t", "", "\\\\", "\\r\\n"}));
    // The tick and the typed enclosure are changes the page did not make, so the reselect that
    // follows can be seen to keep them.
    ColumnNames()->click();
    Box(ExportFileForm::kSeparators[1])->setFocus();
    QTest::keyClicks(Box(ExportFileForm::kSeparators[1]), QStringLiteral("'"));
    // The type already shown, chosen again from the list, changes nothing.
    ChooseShownTypeAgain();
    EXPECT_TRUE(ColumnNames()->isChecked());
    EXPECT_EQ(Separators(), (QStringList{"\\t", "'", "\\\\", "\\r\\n"}));
    // Going back to CSV restores the CSV defaults and clears the tick, even though the tick was
    // set by the user.
    ChooseType(0);
    EXPECT_EQ(Separators(), (QStringList{",", "\"", "\\\\", "\\r\\n"}));
    EXPECT_FALSE(ColumnNames()->isChecked());
    EXPECT_TRUE(ColumnNames()->isEnabled());

    // Refusals keep the page and store nothing.
    TypeDirectory(QString());
    // The answer is queued before the click, because the box appears while Next is being handled.
    testsupport::Answers().ExpectMessageBox(QStringLiteral("Please choose the directory."), IDOK,
                                            MessageIcon::Exclamation);
    Click(*m_sheet, kNext);
    // Two missing levels are refused here, as CreateFolderIfMissing refuses them.
    TypeDirectory(m_folder.filePath(QStringLiteral("one/two")));
    testsupport::Answers().ExpectMessageBox(QStringLiteral("Invalid directory!"), IDOK,
                                            MessageIcon::Exclamation);
    Click(*m_sheet, kNext);
    EXPECT_EQ(Page()->TemplateId(), page_id::kExportFile);
    EXPECT_EQ(m_sheet->Draft().m_taskItem.GetExportOptions().EXPORT_FILE_TYPE, ExportFileType::Html);

    // The folder picker starts at the typed folder and its choice ends in "/".
    testsupport::Answers().ExpectFilePicker(FilePickerKind::Folder, {m_folder.path()});
    QTest::mouseClick(FindControl<QPushButton>(Page(), ExportFileForm::kBrowse), Qt::LeftButton);
    EXPECT_EQ(Box(ExportFileForm::kDirectory)->text(), m_folder.path() + QStringLiteral("/"));
    // An empty answer stands for a cancelled picker, and the box keeps its folder.
    testsupport::Answers().ExpectFilePicker(FilePickerKind::Folder, {});
    QTest::mouseClick(FindControl<QPushButton>(Page(), ExportFileForm::kBrowse), Qt::LeftButton);
    EXPECT_EQ(Box(ExportFileForm::kDirectory)->text(), m_folder.path() + QStringLiteral("/"));

    // A typed folder without a final "/" is made and stored as typed.
    TypeDirectory(m_folder.filePath(QStringLiteral("out")));
    // Going from CSV to text passes XML, which clears the tick. The click after it therefore sets
    // the tick again, giving ADD_COLUMN_NAMES 1.
    ChooseType(3);
    ColumnNames()->click();
    Click(*m_sheet, kNext);
    EXPECT_EQ(Page()->TemplateId(), page_id::kSchedule);
    EXPECT_TRUE(QDir(m_folder.filePath(QStringLiteral("out"))).exists());
    const SExportOptions options = m_sheet->Draft().m_taskItem.GetExportOptions();
    EXPECT_EQ(options.EXPORT_FILE_TYPE, ExportFileType::Text);
    // The folder is made on disk but is stored without the "/" that was never typed.
    EXPECT_EQ(options.EXPORT_DIRECTORY, m_folder.filePath(QStringLiteral("out")).toStdString());
    EXPECT_EQ(options.FIELDS_TERMINATED, "\\t");
    EXPECT_EQ(options.FIELDS_ENCLOSED, "");
    EXPECT_EQ(options.FIELDS_ESCAPED, "\\\\");
    EXPECT_EQ(options.LINES_TERMINATED, "\\r\\n");
    EXPECT_EQ(options.ADD_COLUMN_NAMES, 1);
}

// Next on a CSV page with an empty field separator, a two-character enclosure or escape and an
// empty line separator stays on the page with the focus moved to the box.
TEST_F(ExportFileTest, TheWizardPageRefusesSeparatorsTheFileCannotBeReadBackWith) {
    CTaskItem task;
    task.SetTaskType(TaskType::ExportTables);
    task.SetTaskName("Separators");
    auto wizard = NewTypeWizard(task);
    wizard->show();
    wizard->SetActivePage(wizard->FindPageIndex(page_id::kExportFile));
    m_sheet = std::move(wizard);
    // A folder that exists is typed first, so only the separators can cause a refusal.
    TypeDirectory(m_folder.path() + QStringLiteral("/"));
    const struct {
        int box;
        const char* typed;
        const char* message;
    } refusals[] = {
        {0, "", "Please enter what the fields are terminated by: without it the fields run together."},
        {1, "\"\"",
         "Fields Enclosed By takes one single-byte character, such as \" or ' (or nothing): a "
         "character such as \u20ac takes several bytes."},
        {1, "\u20ac",
         "Fields Enclosed By takes one single-byte character, such as \" or ' (or nothing): a "
         "character such as \u20ac takes several bytes."},
        {2, "ab",
         "Fields Escaped By takes one single-byte character (or \\\\ for a backslash, or "
         "nothing): a character such as \u20ac takes several bytes."},
        {3, "", "Please enter what the lines are terminated by: without it the rows run together."},
    };
    // After each refusal the box gets its accepted value back, so the next case has exactly one
    // bad box.
    const char* accepted[] = {",", "\"", "\\\\", "\\n"};
    for (const auto& r : refusals) {
        QLineEdit* box = Box(ExportFileForm::kSeparators[r.box]);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        // Typed a character at a time, with the text each key gives (also "\u20ac", no key of its own).
        for (const QChar c : QString::fromUtf8(r.typed))
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        // Focus is moved away first, so the test can check that the refusal gives focus back to
        // the bad box.
        Box(ExportFileForm::kDirectory)->setFocus();
        testsupport::Answers().ExpectMessageBox(QString::fromUtf8(r.message), IDOK, MessageIcon::Exclamation);
        Click(*m_sheet, kNext);
        EXPECT_EQ(Page()->TemplateId(), page_id::kExportFile) << r.typed;
        EXPECT_EQ(m_sheet->focusWidget(), box) << r.typed;
        box->setText(QString::fromUtf8(accepted[r.box]));
    }
    // With every box accepted, Next reaches the schedule page and stores the values as they were
    // typed.
    Click(*m_sheet, kNext);
    EXPECT_EQ(Page()->TemplateId(), page_id::kSchedule);
    const SExportOptions options = m_sheet->Draft().m_taskItem.GetExportOptions();
    EXPECT_EQ(options.FIELDS_TERMINATED, ",");
    EXPECT_EQ(options.FIELDS_ENCLOSED, "\"");
    EXPECT_EQ(options.FIELDS_ESCAPED, "\\\\");
    EXPECT_EQ(options.LINES_TERMINATED, "\\n");
}

std::unique_ptr<CTaskPropertySheet> ExportSheet(std::uint8_t mode, const SExportOptions& options) {
    // The sheet is built in the given mode with the export pages. Tab 3 is the export file tab,
    // which shows page_id::kEditExportFile.
    auto sheet = std::make_unique<CTaskPropertySheet>(QStringLiteral("Edit Task"), nullptr, 0);
    sheet->Draft().m_nMode = mode;
    sheet->Draft().m_nTaskType = TaskType::ExportTables;
    sheet->Draft().m_taskItem.SetTaskType(TaskType::ExportTables);
    sheet->Draft().m_taskItem.SetTaskName("Orders export");
    GiveTaskPageData(sheet->Draft().m_taskItem);
    sheet->Draft().m_taskItem.SetExportOptions(options);
    sheet->AddPagesForType(TaskType::ExportTables);
    sheet->show();
    ClickTab(*sheet, 3);
    return sheet;
}

TEST_F(ExportFileTest, TheEditTabShowsTheStoredSettingsAndStoresWhenLeft) {
    SExportOptions stored;
    stored.EXPORT_FILE_TYPE = 0;
    stored.EXPORT_DIRECTORY = m_folder.path().toStdString();
    stored.FIELDS_TERMINATED = ";";
    stored.FIELDS_ENCLOSED = "'";
    stored.FIELDS_ESCAPED = "\\\\";
    stored.LINES_TERMINATED = "\\n";
    stored.ADD_COLUMN_NAMES = 1;
    m_sheet = ExportSheet(SheetMode::Edit, stored);
    // Stored type 0 shows as index 0, and the edit tab shows the stored separators and tick as
    // they are.
    EXPECT_EQ(Type()->currentIndex(), 0);
    EXPECT_EQ(Separators(), (QStringList{";", "'", "\\\\", "\\n"}));
    EXPECT_TRUE(ColumnNames()->isChecked());
    EXPECT_EQ(Box(ExportFileForm::kDirectory)->text(), m_folder.path());
    // Leaving the tab stores the page. Type 0 is read back as Csv.
    ClickTab(*m_sheet, 4);
    SExportOptions options = m_sheet->Draft().m_taskItem.GetExportOptions();
    EXPECT_EQ(options.EXPORT_FILE_TYPE, ExportFileType::Csv);
    EXPECT_EQ(options.FIELDS_TERMINATED, ";");
    EXPECT_EQ(options.LINES_TERMINATED, "\\n");

    ClickTab(*m_sheet, 3);
    // Choosing HTML clears the separators and the tick, and OK stores that.
    ChooseType(2);
    Click(*m_sheet, kOk);
    options = m_sheet->Draft().m_taskItem.GetExportOptions();
    EXPECT_EQ(options.EXPORT_FILE_TYPE, ExportFileType::Html);
    EXPECT_EQ(options.FIELDS_TERMINATED, "");
    EXPECT_EQ(options.ADD_COLUMN_NAMES, 0);
}

// The long type name stays whole in the title bar: the sheets are made wide enough for their titles,
// the wizard from its first page on.
TEST_F(ExportFileTest, TheSheetsAreWideEnoughForTheirWholeTitles) {
    SExportOptions stored;
    stored.EXPORT_DIRECTORY = m_folder.path().toStdString();
    stored.FIELDS_TERMINATED = ",";
    m_sheet = ExportSheet(SheetMode::Edit, stored);
    EXPECT_EQ(m_sheet->windowTitle(),
              QStringLiteral(
                  "Edit Task - Orders export - Export MySQL tables and views to CSV/XML/HTML/TEXT files"));
    // TitleBarWidth measures the space this title needs in the title bar.
    EXPECT_GE(m_sheet->width(), platform::ui::TitleBarWidth(*m_sheet, m_sheet->windowTitle()));

    CTaskItem task;
    task.SetTaskType(TaskType::ExportTables);
    task.SetTaskName("Orders export");
    auto wizard = NewTypeWizard(task);
    wizard->show();
    // The width is taken on the welcome page so the next check can show the size does not change
    // when the long title appears.
    const int welcomeWidth = wizard->width(); // the short title of the welcome page
    wizard->SetActivePage(wizard->FindPageIndex(page_id::kExportFile));
    EXPECT_EQ(wizard->width(), welcomeWidth) << "the wizard keeps its size from page to page";
    EXPECT_EQ(wizard->windowTitle(),
              QStringLiteral(
                  "Task Wizard - Export MySQL tables and views to CSV/XML/HTML/TEXT files - Step 4 of 6"));
    EXPECT_GE(wizard->width(), platform::ui::TitleBarWidth(*wizard, wizard->windowTitle()));
}

TEST_F(ExportFileTest, TheViewTabShowsTheSettingsOfItsType) {
    SExportOptions stored;
    stored.EXPORT_FILE_TYPE = ExportFileType::Html;
    stored.EXPORT_DIRECTORY = "/srv/exports/";
    stored.FIELDS_TERMINATED = ",";
    stored.ADD_COLUMN_NAMES = 1;
    m_sheet = ExportSheet(SheetMode::View, stored);
    // The view tab shows the type as text in a box, not as a list.
    EXPECT_EQ(Box(ExportFileForm::kTypeText)->text(), QStringLiteral("HTML File  (Table Export)"));
    EXPECT_EQ(Box(ExportFileForm::kDirectory)->text(), QStringLiteral("/srv/exports/"));
    // For HTML, the stored "," and the stored tick are not shown; the tick box is disabled and no
    // Browse button exists.
    EXPECT_EQ(Separators(), (QStringList{"", "", "", ""}));
    EXPECT_FALSE(ColumnNames()->isChecked());
    EXPECT_FALSE(ColumnNames()->isEnabled());
    EXPECT_TRUE(Box(ExportFileForm::kDirectory)->isReadOnly());
    EXPECT_EQ(FindControl<QWidget>(Page(), ExportFileForm::kBrowse), nullptr);

    stored.EXPORT_FILE_TYPE = ExportFileType::Text;
    // Replacing m_sheet destroys the first sheet. For text, the stored separators and tick are
    // shown.
    m_sheet = ExportSheet(SheetMode::View, stored);
    EXPECT_EQ(Box(ExportFileForm::kTypeText)->text(), QStringLiteral("TEXT File  (Table Export)"));
    EXPECT_EQ(Separators(), (QStringList{",", "", "", ""}));
    EXPECT_TRUE(ColumnNames()->isChecked());
}

} // namespace

namespace {

TEST_F(ExportFileTest, ASheetClosedOnATabThatWouldRefuseAsksNothing) {
    SExportOptions stored;
    // The stored folder is two levels deep in folders that do not exist, so leaving this tab would
    // be refused.
    stored.EXPORT_DIRECTORY = m_folder.filePath(QStringLiteral("missing/child/")).toStdString();
    m_sheet = ExportSheet(SheetMode::Edit, stored);
    EXPECT_EQ(Page()->TemplateId(), page_id::kEditExportFile);
    // Destroying the sheet does not run the folder check that leaving the tab runs.
    m_sheet.reset(); // an unexpected "Invalid directory!" would fail the test
    EXPECT_TRUE(testsupport::Answers().Boxes().empty());
}

} // namespace
