// The restore file pages: the kinds and sizes of files, and the list built with Add, Remove,
// Remove All, Move Up and Move Down as a user does, then stored by Next or by leaving the tab.

#include "support/ui/wizard/WizardTestSupport.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "wizard/restore/RestoreFileEntries.h"
#include "wizard/restore/RestoreFilesPanel.h"
#include "wizard/sheets/CTaskPropertySheet.h"
#include "wizard/sheets/CTaskWizardSheet.h"
#include "wizard/sheets/WizardPageIds.h"
#include "wizard/widgets/WizardBitmaps.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace wizardtest;
using platform::ui::FilePickerKind;
using platform::ui::FindControl;
using platform::ui::IDNO;
using platform::ui::IDOK;
using platform::ui::IDYES;
using platform::ui::MessageIcon;

namespace {

// The last three characters, in any case, decide the kind: "sql", ".gz", ".7z" or "zip". So "psql"
// and "datasql" count as SQL, and "gzip" counts as Zip. A name of exactly three characters, such
// as "sql" or ".gz", has no kind, and neither does a name with anything after the extension.
TEST(RestoreFileEntries, TheKindIsTakenFromTheLastThreeCharactersInAnyCase) {
    const std::pair<const char*, std::optional<std::uint8_t>> cases[] = {
        {"night.psql", RestoreFileType::Sql},
        {"datasql", RestoreFileType::Sql},
        {"DUMP.SQL", RestoreFileType::Sql},
        {"a.gz", RestoreFileType::Gzip},
        {"b.7Z", RestoreFileType::SevenZip},
        {"dump.zip", RestoreFileType::Zip},
        {"dump.gzip", RestoreFileType::Zip},
        {"x.sql.bak", {}},
        {"sql", {}},
        {".gz", {}},
        {"a", {}},
        {"notes.txt", {}},
        {"", {}},
    };
    // SCOPED_TRACE puts the file name into any failure from this case.
    for (const auto& [name, type] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(RestorePageFileType(name), type);
    }
}

// A file that holds anything shows at least 1 KB: the kilobytes are rounded up.
TEST(RestoreFileEntries, SizesAreWholeKilobytesOfTheFullSizeRoundedUp) {
    // Bytes are divided by 1024 and rounded up: 961 gives 1, 1024 gives 1 and 1025 gives 2. Only 0
    // shows as 0 KB.
    EXPECT_EQ(FileSizeText(0).toStdString(), "0 KB");
    EXPECT_EQ(FileSizeText(1).toStdString(), "1 KB");
    EXPECT_EQ(FileSizeText(961).toStdString(), "1 KB");
    EXPECT_EQ(FileSizeText(1023).toStdString(), "1 KB");
    EXPECT_EQ(FileSizeText(1024).toStdString(), "1 KB");
    EXPECT_EQ(FileSizeText(1025).toStdString(), "2 KB");
    EXPECT_EQ(FileSizeText(1024 * 1024).toStdString(), "1024 KB");
    // 5 × 2^30 bytes / 1024 = 5242880. This value is above 32 bits, so the size must be carried in
    // a wider type.
    EXPECT_EQ(FileSizeText(5ULL << 30).toStdString(), "5242880 KB"); // past 4 GB
}

// The indices 2, 0, 2 refer to positions in the original list, and the repeated 2 removes only
// once. That drops a.sql and c.sql and keeps the three entries at positions 1, 3 and 4, in order.
// The two identical names show that removal does not go by name.
TEST(RestoreFileEntries, RemovingGoesByIndexWhateverTheNames) {
    std::vector<SFileInfo> files(5);
    const char* names[] = {"a.sql", "######@@$$######", "c.sql", "######@@$$######", "e.sql"};
    for (int i = 0; i < 5; ++i)
        files[static_cast<std::size_t>(i)].FILE_NAME = names[i];
    RemoveRestoreFiles(files, {2, 0, 2});
    std::vector<std::string> left;
    for (const SFileInfo& file : files)
        left.push_back(file.FILE_NAME);
    EXPECT_EQ(left, (std::vector<std::string>{"######@@$$######", "######@@$$######", "e.sql"}));
}

TEST(RestoreFileEntries, AFileIsReadWithItsSizeAndTime) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Shop.SQL"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(3000, 'x'));
    file.close();
    // The stored name is the last part of the path with its case kept. The kind comes from "SQL"
    // read in any case, and the size is the exact byte count.
    const std::optional<SFileInfo> info = ReadRestorePageFile(path.toStdString());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->FILE_NAME, "Shop.SQL");
    EXPECT_EQ(info->FILE_PATH, path.toStdString());
    EXPECT_EQ(info->FILE_TYPE, RestoreFileType::Sql);
    EXPECT_EQ(info->FILE_SIZE, 3000u);
    EXPECT_GE(info->YEAR, 2020);
    EXPECT_TRUE(info->DAY_OF_WEEK >= 1 && info->DAY_OF_WEEK <= 7);
    // A path that does not exist, or a path that names the folder itself, yields no entry.
    EXPECT_FALSE(ReadRestorePageFile(folder.filePath(QStringLiteral("missing.sql")).toStdString()));
    EXPECT_FALSE(ReadRestorePageFile(folder.path().toStdString() + "/"));
}

class RestoreFilesTest : public TaskSheetTest {
protected:
    // Writes a file of the given size in the temporary folder. QFile closes the file when it goes
    // out of scope, so the content is on disk before the path is used.
    QString Make(const char* name, int bytes = 10) {
        const QString path = m_folder.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, '-'));
        return path;
    }
    QTreeWidget* List() const {
        // Looks the list up on the active page each time, so after a tab switch it finds the page
        // now shown.
        return FindControl<QTreeWidget>(m_sheet->GetActivePage(), RestoreFilesPanel::kFiles);
    }
    // The button must be present and enabled. An ASSERT failure here ends only this helper, not
    // the test.
    void Press(int id) {
        auto* button = FindControl<QPushButton>(m_sheet->GetActivePage(), id);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void Add(const QStringList& paths) {
        // The file picker's answer is queued before Add is pressed, because pressing Add is what
        // asks for it.
        testsupport::Answers().ExpectFilePicker(FilePickerKind::OpenFiles, paths);
        Press(RestoreFilesPanel::kAdd);
    }
    // Clicks the rows, the first plainly and the others with Ctrl.
    void Select(std::initializer_list<int> rows) {
        // The selection is set directly on the items, with no mouse or keyboard events.
        List()->clearSelection();
        for (int row : rows)
            List()->topLevelItem(row)->setSelected(true);
    }
    // "SN name" of each row.
    QStringList Rows() const {
        QStringList rows;
        for (int i = 0; i < List()->topLevelItemCount(); ++i)
            rows << List()->topLevelItem(i)->text(0) + QChar(u' ') + List()->topLevelItem(i)->text(1);
        return rows;
    }
    QList<int> Selected() const {
        // Lists the selected rows by their position in the list.
        QList<int> rows;
        for (QTreeWidgetItem* item : List()->selectedItems())
            rows << List()->indexOfTopLevelItem(item);
        return rows;
    }
    std::vector<std::string> StoredNames() const {
        // Reads the draft task, so it shows only what the page has stored, not what the list
        // shows.
        std::vector<std::string> names;
        for (const SFileInfo& file : m_sheet->Draft().m_taskItem.GetRestoreFiles().ARRAY_RESTORE_FILES)
            names.push_back(file.FILE_NAME);
        return names;
    }

    // Members are destroyed in reverse order, so m_sheet goes before m_folder removes the files
    // the sheet may still list.
    QTemporaryDir m_folder;
    std::unique_ptr<CTaskSheet> m_sheet;
};

TEST_F(RestoreFilesTest, TheWizardBuildsTheListAndStoresItAfterTheQuestion) {
    CTaskItem task;
    task.SetTaskType(TaskType::RestoreFromFiles);
    // The wizard jumps straight to the restore files page, then is handed to m_sheet so that the
    // fixture's helpers work on it.
    auto wizard = NewTypeWizard(task);
    wizard->show();
    wizard->SetActivePage(wizard->FindPageIndex(page_id::kRestoreFiles));
    m_sheet = std::move(wizard);
    EXPECT_EQ(
        m_sheet->windowTitle(),
        QStringLiteral(
            "Task Wizard - Restore MySQL databases from SQL files (.sql, .7z, .zip, .gz) - Step 2 of 6"));
    QWidget* page = m_sheet->GetActivePage();
    // Both continue boxes start checked, and the ZIP password starts empty and masked.
    EXPECT_TRUE(FindControl<QCheckBox>(page, RestoreFilesPanel::kContinueOnSqlError)->isChecked());
    EXPECT_TRUE(FindControl<QCheckBox>(page, RestoreFilesPanel::kContinueOnFileError)->isChecked());
    EXPECT_TRUE(FindControl<QLineEdit>(page, RestoreFilesPanel::kPassword)->text().isEmpty());
    EXPECT_EQ(FindControl<QLineEdit>(page, RestoreFilesPanel::kPassword)->echoMode(), QLineEdit::Password);

    // With the list empty, Next warns, stays on the page and puts the focus on Add.
    testsupport::Answers().ExpectMessageBox(QStringLiteral("Please add the files."), IDOK,
                                            MessageIcon::Exclamation);
    Click(*m_sheet, kNext);
    EXPECT_EQ(m_sheet->GetActivePage()->TemplateId(), page_id::kRestoreFiles);
    EXPECT_EQ(m_sheet->focusWidget(), FindControl<QWidget>(page, RestoreFilesPanel::kAdd));

    // The sizes are chosen to show rounding: 961 bytes gives 1 KB and 1 MiB gives 1024 KB. c.zip
    // uses the default 10 bytes.
    const QString a = Make("a.sql", 961), b = Make("b.sql.gz", 1024 * 1024), c = Make("c.zip");
    // Only a.sql is added: notes.txt has no restore kind and gone.sql does not exist. No message
    // is queued for either.
    Add({a, Make("notes.txt"), m_folder.filePath(QStringLiteral("gone.sql"))});
    // a.sql is already listed and is not added again. The selection moves to the last file of the
    // batch, c.zip in row 2.
    Add({b, a, c});
    EXPECT_EQ(Rows(), (QStringList{"1 a.sql", "2 b.sql.gz", "3 c.zip"}));
    EXPECT_EQ(Selected(), QList<int>{2});
    EXPECT_EQ(List()->topLevelItem(0)->text(3), QStringLiteral("1 KB"));
    EXPECT_EQ(List()->topLevelItem(1)->text(3), QStringLiteral("1024 KB"));
    EXPECT_EQ(List()->topLevelItem(1)->text(2), b);
    // Files already listed are only selected.
    Add({c, a});
    EXPECT_EQ(Rows().size(), 3);
    EXPECT_EQ(Selected(), QList<int>{0});

    Select({1});
    // Moving swaps row 1 with row 2, the selection follows the moved file, and the numbers are
    // rewritten by position.
    Press(RestoreFilesPanel::kMoveDown);
    EXPECT_EQ(Rows(), (QStringList{"1 a.sql", "2 c.zip", "3 b.sql.gz"}));
    EXPECT_EQ(Selected(), QList<int>{2});
    Press(RestoreFilesPanel::kMoveDown); // already last: nothing
    Select({0});
    Press(RestoreFilesPanel::kMoveUp); // already first: nothing
    EXPECT_EQ(Rows(), (QStringList{"1 a.sql", "2 c.zip", "3 b.sql.gz"}));
    Select({0, 1});
    // With two rows selected, Move Up only warns.
    testsupport::Answers().ExpectMessageBox(QStringLiteral("Please choose a file item."), IDOK,
                                            MessageIcon::Exclamation);
    Press(RestoreFilesPanel::kMoveUp);

    Select({1});
    testsupport::Answers().ExpectMessageBox(
        QStringLiteral("Do you want to remove the file item(s) in the list?"), IDNO, MessageIcon::Question);
    // With No, nothing is removed.
    Press(RestoreFilesPanel::kRemove);
    EXPECT_EQ(Rows().size(), 3);
    testsupport::Answers().ExpectMessageBox(
        QStringLiteral("Do you want to remove the file item(s) in the list?"), IDYES, MessageIcon::Question);
    Press(RestoreFilesPanel::kRemove);
    // Removal does not renumber: b.sql.gz keeps 3 while moving rewrote the numbers.
    EXPECT_EQ(Rows(), (QStringList{"1 a.sql", "3 b.sql.gz"}));
    Add({Make("d.7z")});
    // The new row's number is its position, 3, so two rows now show 3.
    EXPECT_EQ(Rows(), (QStringList{"1 a.sql", "3 b.sql.gz", "3 d.7z"}));

    FindControl<QCheckBox>(page, RestoreFilesPanel::kContinueOnSqlError)->click();
    QTest::keyClicks(FindControl<QLineEdit>(page, RestoreFilesPanel::kPassword), QStringLiteral("s3cret"));
    // With No, the page is kept and nothing is stored into the draft.
    testsupport::Answers().ExpectMessageBox(DropDeleteQuestion(), IDNO, MessageIcon::Question);
    Click(*m_sheet, kNext);
    EXPECT_EQ(m_sheet->GetActivePage()->TemplateId(), page_id::kRestoreFiles);
    EXPECT_TRUE(StoredNames().empty());

    // With Yes, the list is stored in its on-screen order, with each file's kind and size, along
    // with the password and both check boxes.
    testsupport::Answers().ExpectMessageBox(DropDeleteQuestion(), IDYES, MessageIcon::Question);
    Click(*m_sheet, kNext);
    EXPECT_NE(m_sheet->GetActivePage()->TemplateId(), page_id::kRestoreFiles);
    const SRestoreFiles stored = m_sheet->Draft().m_taskItem.GetRestoreFiles();
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"a.sql", "b.sql.gz", "d.7z"}));
    EXPECT_EQ(stored.SUM_FILES, 3);
    EXPECT_EQ(stored.ARRAY_RESTORE_FILES[1].FILE_TYPE, RestoreFileType::Gzip);
    EXPECT_EQ(stored.ARRAY_RESTORE_FILES[1].FILE_SIZE, 1024u * 1024u);
    EXPECT_EQ(stored.ARRAY_RESTORE_FILES[2].FILE_TYPE, RestoreFileType::SevenZip);
    EXPECT_EQ(stored.RESTORE_ZIP_PASSWORD, "s3cret");
    EXPECT_EQ(m_sheet->Draft().m_taskItem.GetRestoreOptions().CONTINUE_SQL_ERROR, 0);
    EXPECT_EQ(m_sheet->Draft().m_taskItem.GetRestoreOptions().CONTINUE_FILE_ERROR, 1);
}

// Builds an Edit Task sheet whose draft already holds two files, password "pw" and file errors not
// continued. Each kind comes from the file's extension, falling back to Sql. The draft is filled
// before AddPagesForType, and the sheet opens on tab 1, the restore files tab.
std::unique_ptr<CTaskPropertySheet> RestoreSheet(std::uint8_t mode) {
    auto sheet = std::make_unique<CTaskPropertySheet>(QStringLiteral("Edit Task"), nullptr, 0);
    sheet->Draft().m_nMode = mode;
    sheet->Draft().m_nTaskType = TaskType::RestoreFromFiles;
    sheet->Draft().m_taskItem.SetTaskType(TaskType::RestoreFromFiles);
    sheet->Draft().m_taskItem.SetTaskName("Weekly restore");
    SRestoreFiles files;
    for (const char* name : {"one.sql", "two.zip"}) {
        SFileInfo file;
        file.FILE_NAME = name;
        file.FILE_PATH = std::string("/srv/backups/") + name;
        file.FILE_TYPE = RestorePageFileType(name).value_or(RestoreFileType::Sql);
        files.ARRAY_RESTORE_FILES.push_back(file);
    }
    files.SUM_FILES = 2;
    files.RESTORE_ZIP_PASSWORD = "pw";
    sheet->Draft().m_taskItem.SetRestoreFiles(files);
    SRestoreOptions options;
    options.CONTINUE_FILE_ERROR = 0;
    sheet->Draft().m_taskItem.SetRestoreOptions(options);
    sheet->AddPagesForType(TaskType::RestoreFromFiles);
    sheet->show();
    ClickTab(*sheet, 1);
    return sheet;
}

TEST_F(RestoreFilesTest, TheEditTabStoresWhenLeftAndRefusesAnEmptyList) {
    m_sheet = RestoreSheet(SheetMode::Edit);
    QWidget* page = m_sheet->GetActivePage();
    EXPECT_EQ(Rows(), (QStringList{"1 one.sql", "2 two.zip"}));
    EXPECT_EQ(FindControl<QLineEdit>(page, RestoreFilesPanel::kPassword)->text(), QStringLiteral("pw"));
    EXPECT_FALSE(FindControl<QCheckBox>(page, RestoreFilesPanel::kContinueOnFileError)->isChecked());
    Select({1});
    // Leaving the tab is what stores the list: two.zip moved up shows up in the draft in that
    // order, and the password is kept.
    Press(RestoreFilesPanel::kMoveUp);
    ClickTab(*m_sheet, 2);
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"two.zip", "one.sql"}));
    EXPECT_EQ(m_sheet->Draft().m_taskItem.GetRestoreFiles().RESTORE_ZIP_PASSWORD, "pw");

    ClickTab(*m_sheet, 1);
    testsupport::Answers().ExpectMessageBox(
        QStringLiteral("Do you want to remove all file items in the list?"), IDYES, MessageIcon::Question);
    // Remove All asks first; with Yes the list is emptied.
    Press(RestoreFilesPanel::kRemoveAll);
    EXPECT_TRUE(Rows().isEmpty());
    testsupport::Answers().ExpectMessageBox(QStringLiteral("Please add the files."), IDOK,
                                            MessageIcon::Exclamation);
    // Leaving with an empty list warns and stays on tab 1. The draft still holds the two files
    // stored the last time the tab was left.
    ClickTab(*m_sheet, 2);
    EXPECT_EQ(m_sheet->GetActiveIndex(), 1);
    EXPECT_EQ(StoredNames().size(), 2u);
}

TEST_F(RestoreFilesTest, TheViewTabOnlyShows) {
    m_sheet = RestoreSheet(SheetMode::View);
    QWidget* page = m_sheet->GetActivePage();
    // In View mode the page is the view class, filled from the same draft.
    EXPECT_EQ(PageName(*static_cast<platform::ui::PropertyPage*>(page)),
              QStringLiteral("CPageViewRestoreFilesDlg"));
    EXPECT_EQ(Rows(), (QStringList{"1 one.sql", "2 two.zip"}));
    EXPECT_EQ(List()->topLevelItem(1)->text(2), QStringLiteral("/srv/backups/two.zip"));
    // An archive is a file too, and the names show whole.
    for (int row : {0, 1}) {
        QTreeWidgetItem* item = List()->topLevelItem(row);
        // QIcon has no equality, so the icons are compared as 16-pixel images. Both rows, the .zip
        // included, show the standard file icon.
        EXPECT_EQ(item->icon(0).pixmap(16).toImage(),
                  page->style()->standardIcon(QStyle::SP_FileIcon).pixmap(16).toImage())
            << row;
        // The name column is at least as wide as each name, so no name is cut short.
        EXPECT_GE(List()->columnWidth(1), List()->fontMetrics().horizontalAdvance(item->text(1))) << row;
    }
    // The editing buttons and the password field do not exist on this page.
    for (int id : {RestoreFilesPanel::kAdd, RestoreFilesPanel::kRemove, RestoreFilesPanel::kRemoveAll,
                   RestoreFilesPanel::kMoveUp, RestoreFilesPanel::kMoveDown, RestoreFilesPanel::kPassword})
        EXPECT_EQ(FindControl<QWidget>(page, id), nullptr) << id;
    // The continue boxes are shown disabled but still carry the stored states.
    EXPECT_FALSE(FindControl<QCheckBox>(page, RestoreFilesPanel::kContinueOnSqlError)->isEnabled());
    EXPECT_TRUE(FindControl<QCheckBox>(page, RestoreFilesPanel::kContinueOnSqlError)->isChecked());
    EXPECT_FALSE(FindControl<QCheckBox>(page, RestoreFilesPanel::kContinueOnFileError)->isChecked());
}

} // namespace
