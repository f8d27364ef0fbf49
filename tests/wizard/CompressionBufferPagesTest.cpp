// The compression and buffer pages: what the user sets on the edit tab travels through the task
// list file into the view tab unchanged; the boxes that exclude each other, the hidden
// single-archive box and the size checks.

#include "support/ui/wizard/SheetsAtPage.h"
#include "support/ui/wizard/WizardTestSupport.h"

#include "model/TaskListFileFormat.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "support/DataFiles.h"
#include "support/ui/NumberArrows.h"
#include "wizard/backup/CBufferOptionsPageBase.h"
#include "wizard/backup/CCompressionPageBase.h"
#include "wizard/backup/CPageViewBufferOptionsDlg.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <functional>
#include <vector>

using namespace wizardtest;
using platform::ui::FindControl;
using platform::ui::IDOK;
using platform::ui::MessageIcon;

namespace {

class OptionPagesTest : public TaskSheetTest {
protected:
    // The task after the edit tab `templateId` was left with OK, saved to a task list file and
    // read back.
    CTaskItem ThroughEditTabAndFile(const CTaskItem& task, int templateId,
                                    const std::function<void(CTaskPropertySheet&)>& play) {
        // Opens an edit sheet directly on page templateId and hands it to play before OK.
        auto sheet = PropertySheetAt(task, SheetMode::Edit, templateId);
        play(*sheet);
        Click(*sheet, kOk);
        // The pages check their values when OK is pressed, so IDOK means every page accepted what
        // play left on it.
        EXPECT_EQ(sheet->result(), IDOK);
        const testsupport::ScopedDataFolder data(m_data.Folder());
        // The task is written to and read back from a real file, so the expectations below cover
        // the file format as well as the page.
        EXPECT_TRUE(WriteTaskListFile(m_data.File("tasks.tsk"), {sheet->Draft().m_taskItem}));
        std::vector<CTaskItem> tasks;
        EXPECT_TRUE(ReadTaskListFile(m_data.File("tasks.tsk"), tasks));
        // If the read fails or yields no task, a default task is returned. The failed expectation
        // above is still reported, and front() is never called on an empty vector.
        return tasks.empty() ? CTaskItem{} : tasks.front();
    }
    // Both helpers look only at the active page, so the sheet must already show the page that
    // holds the id.
    static bool Enabled(platform::ui::PropertySheet& sheet, int id) {
        return FindControl<QWidget>(sheet.GetActivePage(), id)->isEnabled();
    }
    static bool Checked(platform::ui::PropertySheet& sheet, int id) { return Button(sheet, id)->isChecked(); }

    // Each test gets its own temporary folder for tasks.tsk.
    testsupport::TempFolder m_data;
};

struct CompressionCase {
    const char* name;
    SBackupOptions start;
    // Control ids clicked in order on the edit tab before OK.
    std::vector<int> clicks;
    // What is stored: COMPRESSION, COMPRESSION_LEVEL, COMPRESSION_FORMAT, COMPRESSION_SINGLE_ARCHIVE.
    std::vector<int> stored;
};

SBackupOptions Compression(int kind, int level, int format, int single) {
    SBackupOptions o;
    o.COMPRESSION = static_cast<std::uint8_t>(kind);
    o.COMPRESSION_LEVEL = level;
    o.COMPRESSION_FORMAT = static_cast<std::uint8_t>(format);
    o.COMPRESSION_SINGLE_ARCHIVE = static_cast<std::uint8_t>(single);
    // Every case carries the same password, so each one also checks that the password survives the
    // page and the file unchanged.
    o.ZIP_PASSWORD = "s3cret pass";
    return o;
}

TEST_F(OptionPagesTest, CompressionSettingsTravelFromTheEditTabToTheViewTab) {
    // Traced examples: clicking gzip over a stored zip (2) stores 1, and clicking it over a stored
    // gzip clears both to 0. Unknown kind 7 stores 0, and format 9 stores 1. Levels clamp into
    // 1..9, so 15 becomes 9 and 0 becomes 1. A single-archive flag of 1 survives gzip-then-zip,
    // while 3 becomes 0.
    const CompressionCase cases[] = {
        {"gzip checked over zip", Compression(2, 5, 2, 0), {CCompressionPageBase::kGzip}, {1, 5, 2, 0}},
        {"zip checked over gzip",
         Compression(1, 3, 1, 0),
         {CCompressionPageBase::kZip, CCompressionPageBase::kZipFormat},
         {2, 3, 2, 0}},
        {"both cleared", Compression(1, 7, 2, 0), {CCompressionPageBase::kGzip}, {0, 7, 2, 0}},
        {"unknown kind", Compression(7, 5, 1, 0), {}, {0, 5, 1, 0}},
        {"unknown format", Compression(2, 5, 9, 0), {}, {2, 5, 1, 0}},
        {"level above", Compression(1, 15, 1, 0), {}, {1, 9, 1, 0}},
        {"level below", Compression(1, 0, 1, 0), {}, {1, 1, 1, 0}},
        {"single archive kept",
         Compression(2, 5, 1, 1),
         {CCompressionPageBase::kGzip, CCompressionPageBase::kZip},
         {2, 5, 1, 1}},
        {"odd single archive", Compression(2, 5, 1, 3), {}, {2, 5, 1, 0}},
    };
    for (const CompressionCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTaskItem task = NewTask(TaskType::BackupToSqlFiles, "Nightly");
        task.SetBackupOptions(c.start);
        // 294 is the edit tab for compression, and the sheet is opened directly on it.
        const CTaskItem stored = ThroughEditTabAndFile(task, 294, [&](CTaskPropertySheet& sheet) {
            EXPECT_EQ(
                FindControl<QLineEdit>(sheet.GetActivePage(), CCompressionPageBase::kPassword)->echoMode(),
                QLineEdit::Password);
            // The single-archive box stays hidden on the edit tab, yet its stored value still
            // passes through, as the "single archive kept" case shows.
            EXPECT_FALSE(FindControl<QWidget>(sheet.GetActivePage(), CCompressionPageBase::kSingleArchive)
                             ->isVisible());
            for (int id : c.clicks)
                ClickControl(sheet, id);
            // The two boxes exclude each other; each enables only its own group.
            EXPECT_FALSE(Checked(sheet, CCompressionPageBase::kGzip) &&
                         Checked(sheet, CCompressionPageBase::kZip));
            EXPECT_EQ(Enabled(sheet, CCompressionPageBase::kSlider),
                      Checked(sheet, CCompressionPageBase::kGzip));
            EXPECT_EQ(Enabled(sheet, CCompressionPageBase::kLowestNote),
                      Checked(sheet, CCompressionPageBase::kGzip));
            EXPECT_EQ(Enabled(sheet, CCompressionPageBase::kPassword),
                      Checked(sheet, CCompressionPageBase::kZip));
            EXPECT_EQ(Enabled(sheet, CCompressionPageBase::kSingleArchive),
                      Checked(sheet, CCompressionPageBase::kZip));
        });
        const SBackupOptions o = stored.GetBackupOptions();
        EXPECT_EQ((std::vector<int>{o.COMPRESSION, o.COMPRESSION_LEVEL, o.COMPRESSION_FORMAT,
                                    o.COMPRESSION_SINGLE_ARCHIVE}),
                  c.stored);
        EXPECT_EQ(o.ZIP_PASSWORD, "s3cret pass");
        // DIRECTORY is not on this page and must come back as it went in.
        EXPECT_EQ(o.DIRECTORY, c.start.DIRECTORY);

        // The view tab 298 is built from the task read from the file, so it shows what was
        // actually stored.
        auto view = PropertySheetAt(stored, SheetMode::View, 298);
        EXPECT_EQ(Checked(*view, CCompressionPageBase::kGzip), o.COMPRESSION == 1);
        EXPECT_EQ(Checked(*view, CCompressionPageBase::kZip), o.COMPRESSION == 2);
        EXPECT_EQ(Checked(*view, CCompressionPageBase::kZipFormat),
                  o.COMPRESSION_FORMAT == ArchiveFormat::Zip);
        EXPECT_EQ(Checked(*view, CCompressionPageBase::kSevenZip),
                  o.COMPRESSION_FORMAT != ArchiveFormat::Zip);
        EXPECT_EQ(FindControl<QSlider>(view->GetActivePage(), CCompressionPageBase::kSlider)->value(),
                  o.COMPRESSION_LEVEL);
        // On the view tab every input is disabled.
        for (int id :
             {CCompressionPageBase::kGzip, CCompressionPageBase::kZip, CCompressionPageBase::kSevenZip,
              CCompressionPageBase::kZipFormat, CCompressionPageBase::kPassword,
              CCompressionPageBase::kSlider, CCompressionPageBase::kSingleArchive})
            EXPECT_FALSE(Enabled(*view, id)) << id;
        // The labels and notes stay enabled, so they are not greyed out next to the disabled
        // inputs.
        for (int id : {CCompressionPageBase::kPasswordLabel, CCompressionPageBase::kLevelLabel,
                       CCompressionPageBase::kLowestLabel, CCompressionPageBase::kDefaultLabel,
                       CCompressionPageBase::kHighestLabel, CCompressionPageBase::kLowestNote,
                       CCompressionPageBase::kHighestNote})
            EXPECT_TRUE(Enabled(*view, id)) << id;
        EXPECT_EQ(FindControl<QLineEdit>(view->GetActivePage(), CCompressionPageBase::kPassword)->echoMode(),
                  QLineEdit::Password);
    }
}

TEST_F(OptionPagesTest, TheWizardCompressionPageStoresOnNextAndNotOnBack) {
    CTaskItem task = NewTask(TaskType::BackupToSqlFiles, "Nightly");
    auto sheet = WizardAt(task, page_id::kCompression);
    // The task type and the step number both appear in the title. For a backup to SQL files,
    // compression is step 5 of 8.
    EXPECT_EQ(sheet->windowTitle().toStdString(),
              "Task Wizard - Back up MySQL databases to SQL files - Step 5 of 8");
    ClickControl(*sheet, CCompressionPageBase::kZip);
    TypeInto(*sheet, CCompressionPageBase::kPassword, QStringLiteral("pw"));
    // Back leaves the page without storing, so COMPRESSION is still None.
    Click(*sheet, kBack);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetBackupOptions().COMPRESSION, Compression::None);
    // The first Next returns to the compression page with zip and the password still set on it.
    // The second Next leaves the page and stores them.
    Click(*sheet, kNext);
    Click(*sheet, kNext);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetBackupOptions().COMPRESSION, Compression::Archive);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetBackupOptions().ZIP_PASSWORD, "pw");
}

// A zip password that the archiver cannot take (any character beyond ASCII) is refused where it is
// typed, on the wizard's page and on the edit tab; the same password is taken for 7-ZIP.
TEST_F(OptionPagesTest, AZipPasswordBeyondAsciiIsRefusedOnThePage) {
    const QString refusal = QStringLiteral(
        "The ZIP format takes a password of ASCII characters only (letters without accents, digits and "
        "signs).\n\nPlease change the password or choose 7-ZIP, which takes it.");
    // Written as UTF-8 escapes so the test source stays ASCII.
    const QString password = QString::fromUtf8("P\xC3\xA4sswort \xE2\x82\xAC");
    for (int templateId : {page_id::kCompression, page_id::kEditCompression}) {
        SCOPED_TRACE(templateId);
        CTaskItem task = NewTask(TaskType::BackupToSqlFiles, "Nightly");
        std::unique_ptr<CTaskSheet> sheet;
        if (templateId == page_id::kCompression)
            sheet = WizardAt(task, templateId);
        else
            sheet = PropertySheetAt(task, SheetMode::Edit, templateId);
        // The page's check runs when it is left: by Next in the wizard, and by switching to tab 0
        // on the edit sheet.
        const auto leave = [&] {
            if (templateId == page_id::kCompression)
                Click(*sheet, kNext);
            else
                ClickTab(*sheet, 0);
        };
        // Zip compression with the zip format is the combination the password is refused for.
        ClickControl(*sheet, CCompressionPageBase::kZip);
        ClickControl(*sheet, CCompressionPageBase::kZipFormat);
        // Only the first character can be typed as keys; the rest follows through the input method
        // event below.
        TypeInto(*sheet, CCompressionPageBase::kPassword, password.left(1));
        // The letters beyond ASCII come as an input method gives them: key events carry ASCII only.
        QInputMethodEvent composed;
        composed.setCommitString(password.mid(1));
        QApplication::sendEvent(
            FindControl<QLineEdit>(sheet->GetActivePage(), CCompressionPageBase::kPassword), &composed);
        // Exactly one refusal is expected for this leave.
        testsupport::Answers().ExpectMessageBox(refusal, IDOK, MessageIcon::Exclamation);
        leave();
        // The refused leave keeps the same page, puts focus back on the password and stores no
        // compression at all.
        EXPECT_EQ(sheet->GetActivePage()->TemplateId(), templateId);
        EXPECT_EQ(sheet->focusWidget(),
                  FindControl<QWidget>(sheet->GetActivePage(), CCompressionPageBase::kPassword));
        EXPECT_EQ(sheet->Draft().m_taskItem.GetBackupOptions().COMPRESSION, Compression::None);

        // Switching to 7-ZIP alone makes the same password acceptable, so the second leave moves
        // on.
        ClickControl(*sheet, CCompressionPageBase::kSevenZip);
        leave();
        EXPECT_NE(sheet->GetActivePage()->TemplateId(), templateId);
        const SBackupOptions stored = sheet->Draft().m_taskItem.GetBackupOptions();
        EXPECT_EQ(stored.COMPRESSION, Compression::Archive);
        EXPECT_EQ(stored.COMPRESSION_FORMAT, ArchiveFormat::SevenZip);
        // toStdString yields UTF-8, so the stored bytes must match the password exactly as typed.
        EXPECT_EQ(stored.ZIP_PASSWORD, password.toStdString());
    }
}

struct BufferCase {
    const char* name;
    SBufferOptions start;
    // Acts on the edit tab; an empty function leaves the page as opened.
    std::function<void(CTaskPropertySheet&)> play;
    SBufferOptions stored;
    // The expected text of the view tab's buffer label.
    const char* viewText;
};

SBufferOptions Buffer(int mode, int size) {
    // Fills SBufferOptions in member order, with the mode first and the size second.
    return {static_cast<std::uint8_t>(mode), size};
}

TEST_F(OptionPagesTest, BufferSettingsTravelFromTheEditTabToTheViewTab) {
    const char* store200 = "Store 200 records in the buffer (for large databases)";
    const char* storeAll = "Store all records in the buffer (for small databases)";
    // Traced examples: turning the buffer on from 0,0 proposes a size of 200. Choosing "all", or
    // an unknown mode such as 3, stores mode 2 with size 200. Turning the buffer off stores mode 0
    // but still keeps a size of 200.
    const BufferCase cases[] = {
        {"kept as opened",
         Buffer(1, 500),
         {},
         Buffer(1, 500),
         "Store 500 records in the buffer (for large databases)"},
        {"turned on proposes 200", Buffer(0, 0),
         [](auto& s) { ClickControl(s, CBufferOptionsPageBase::kUseBuffer); }, Buffer(1, 200), store200},
        {"store all", Buffer(1, 500),
         [](auto& s) { ClickControl(s, CBufferOptionsPageBase::kStoreAllRecords); }, Buffer(2, 200),
         storeAll},
        {"an unknown mode stores all", Buffer(3, 42), {}, Buffer(2, 200), storeAll},
        {"turned off", Buffer(1, 500), [](auto& s) { ClickControl(s, CBufferOptionsPageBase::kUseBuffer); },
         Buffer(0, 200), "None"},
        {"the largest size", Buffer(1, 500),
         [](auto& s) { TypeInto(s, CBufferOptionsPageBase::kSize, QStringLiteral("10000")); },
         Buffer(1, 10000), "Store 10000 records in the buffer (for large databases)"},
        {"the arrows step the size", Buffer(1, 500),
         [](auto& s) {
             // Up, up, down from 500 leaves 501, so each arrow step moves the size by one.
             for (bool up : {true, true, false})
                 testsupport::ClickNumberArrow(*s.GetActivePage(), CBufferOptionsPageBase::kSize, up);
         },
         Buffer(1, 501), "Store 501 records in the buffer (for large databases)"},
        {"store again fills an emptied box", Buffer(2, 200),
         [](auto& s) {
             // The size is emptied to 0 while records mode is on, then the user goes to "all" and
             // back. The box is refilled with 200, and no range message is raised on OK.
             ClickControl(s, CBufferOptionsPageBase::kStoreRecords);
             TypeInto(s, CBufferOptionsPageBase::kSize, QStringLiteral("0"));
             ClickControl(s, CBufferOptionsPageBase::kStoreAllRecords);
             ClickControl(s, CBufferOptionsPageBase::kStoreRecords);
         },
         Buffer(1, 200), store200},
    };
    for (const BufferCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTaskItem task = NewTask(TaskType::BackupToServer, "Copy");
        task.SetBufferOptions(c.start);
        // Template 297 is the edit buffer tab, checked as page_id::kEditBuffer in the next test.
        const CTaskItem stored = ThroughEditTabAndFile(task, 297, [&](CTaskPropertySheet& sheet) {
            if (c.play)
                c.play(sheet);
            EXPECT_FALSE(Checked(sheet, CBufferOptionsPageBase::kStoreRecords) &&
                         Checked(sheet, CBufferOptionsPageBase::kStoreAllRecords));
            // The size can be typed into only while both the buffer and the records-count mode are
            // checked.
            EXPECT_EQ(Enabled(sheet, CBufferOptionsPageBase::kSize),
                      Checked(sheet, CBufferOptionsPageBase::kUseBuffer) &&
                          Checked(sheet, CBufferOptionsPageBase::kStoreRecords));
        });
        EXPECT_EQ(stored.GetBufferOptions().BUFFER_MODE, c.stored.BUFFER_MODE);
        EXPECT_EQ(stored.GetBufferOptions().BUFFER_SIZE, c.stored.BUFFER_SIZE);
        auto view = PropertySheetAt(stored, SheetMode::View, 299);
        // The view tab's box reads checked for any mode except EveryStatement. It is disabled, so
        // the view cannot change it.
        EXPECT_EQ(Checked(*view, CBufferOptionsPageBase::kUseBuffer),
                  c.stored.BUFFER_MODE != BufferMode::EveryStatement);
        EXPECT_FALSE(Enabled(*view, CBufferOptionsPageBase::kUseBuffer));
        EXPECT_EQ(FindControl<QLabel>(view->GetActivePage(), CPageViewBufferOptionsDlg::kBufferText)
                      ->text()
                      .toStdString(),
                  c.viewText);
    }
}

TEST_F(OptionPagesTest, AnInvalidBufferSizeKeepsTheUserOnThePage) {
    // 10001 is one above the upper bound, 0 is below the lower bound of 1, and an empty box has no
    // number at all. Each one is refused.
    for (const char* size : {"10001", "0", ""}) {
        SCOPED_TRACE(size);
        CTaskItem task = NewTask(TaskType::RestoreFromFiles, "Restore");
        task.SetBufferOptions(Buffer(1, 500));
        auto sheet = PropertySheetAt(task, SheetMode::Edit, 297);
        TypeInto(*sheet, CBufferOptionsPageBase::kSize, QString::fromLatin1(size));
        // Both ways out, switching tab and pressing OK, must raise the message once and leave the
        // user on the buffer page with focus on the size.
        for (bool ok : {false, true}) {
            testsupport::Answers().ExpectMessageBox(
                QStringLiteral("Please enter a number between 1 and 10000."), IDOK, MessageIcon::Exclamation);
            if (ok)
                Click(*sheet, kOk);
            else
                ClickTab(*sheet, 0);
            EXPECT_TRUE(sheet->isVisible());
            EXPECT_EQ(sheet->GetActivePage()->TemplateId(), page_id::kEditBuffer);
            EXPECT_EQ(sheet->focusWidget(),
                      FindControl<QWidget>(sheet->GetActivePage(), CBufferOptionsPageBase::kSize));
        }
        // Every leave was refused, so the draft keeps the 500 it opened with.
        EXPECT_EQ(sheet->Draft().m_taskItem.GetBufferOptions().BUFFER_SIZE, 500);
    }
    auto wizard = WizardAt(NewTask(TaskType::RestoreFromFiles, "Restore"), page_id::kBuffer);
    EXPECT_EQ(wizard->windowTitle().toStdString(),
              "Task Wizard - Restore MySQL databases from SQL files (.sql, .7z, .zip, .gz) - Step 4 of 6");
    // The wizard's buffer page starts with the buffer off, so it is turned on first to enable the
    // size box.
    ClickControl(*wizard, CBufferOptionsPageBase::kUseBuffer);
    TypeInto(*wizard, CBufferOptionsPageBase::kSize, QStringLiteral("12345"));
    testsupport::Answers().ExpectMessageBox(QStringLiteral("Please enter a number between 1 and 10000."),
                                            IDOK, MessageIcon::Exclamation);
    // Next is refused just as the edit tab's leaves were, and the wizard stays on the buffer page.
    Click(*wizard, kNext);
    EXPECT_EQ(wizard->GetActivePage()->TemplateId(), page_id::kBuffer);
}

} // namespace
