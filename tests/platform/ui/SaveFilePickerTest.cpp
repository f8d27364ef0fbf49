// The save picker's name handling: the default extension added to the name as typed, and the
// question about a file that only the added extension names.

#include "platform/ui/DefaultExtension.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScriptedAnswers.h"
#include "support/TempFolder.h"

#include <filesystem>

#include <gmock/gmock.h>

using namespace platform::ui;
using testing::IsEmpty;

namespace {

struct ExtensionCase {
    const char* chosen;
    const char* extension;
    const char* named;
};

TEST(DefaultExtension, IsAddedOnlyToAFileNameWithoutOne) {
    const ExtensionCase cases[] = {
        {"/home/ann/Task List 2026-12-13", "tsk", "/home/ann/Task List 2026-12-13.tsk"},
        {"/home/ann/list.tsk", "tsk", "/home/ann/list.tsk"},
        {"/home/ann/list.TSK", "tsk", "/home/ann/list.TSK"},
        {"/home/ann/list.txt", "tsk", "/home/ann/list.txt"}, // the user's own extension stays
        {"/home/ann/v1.2 tasks", "tsk", "/home/ann/v1.2 tasks"},
        {"/home/ann/.hidden", "tsk", "/home/ann/.hidden"},
        {"/srv/dumps.d/shop", "sql", "/srv/dumps.d/shop.sql"}, // a dot of the folder does not count
        {"shop", "sql", "shop.sql"},
        {"/home/ann/Log of t", "", "/home/ann/Log of t"},
        {"", "txt", ""}, // cancelled
    };
    for (const ExtensionCase& c : cases)
        EXPECT_EQ(WithDefaultExtension(QString::fromUtf8(c.chosen), QString::fromUtf8(c.extension)),
                  QString::fromUtf8(c.named))
            << c.chosen << " + " << c.extension;
}

// A seam of its own, nested inside the program's, whose problems are collected here.
class SaveFilePicker : public testing::Test {
protected:
    QString Pick() { return GetSaveFileName(nullptr, {}, {}, {}, QStringLiteral("tsk")); }
    QString Path(const char* name) const { return QString::fromStdString(m_folder.File(name)); }
    void Create(const char* name) const { testsupport::WriteWholeFile(m_folder.File(name), "older"); }

    std::vector<std::string> problems;
    ScriptedAnswers answers{[this](const QString& problem) { problems.push_back(problem.toStdString()); }};
    testsupport::TempFolder m_folder;
};

const QString kReplaceList = QStringLiteral("list.tsk already exists.\nDo you want to replace it?");

TEST_F(SaveFilePicker, AFileThatOnlyTheAddedExtensionNamesIsAskedAbout) {
    Create("list.tsk");
    answers.ExpectFilePicker(FilePickerKind::SaveFile, {Path("list")});
    answers.ExpectMessageBox(kReplaceList, IDYES, MessageIcon::Exclamation);
    EXPECT_EQ(Pick(), Path("list.tsk"));

    // No: the picker comes again; Cancel there chooses nothing.
    answers.ExpectFilePicker(FilePickerKind::SaveFile, {Path("list")});
    answers.ExpectMessageBox(kReplaceList, IDNO, MessageIcon::Exclamation);
    answers.ExpectFilePicker(FilePickerKind::SaveFile, {});
    EXPECT_EQ(Pick(), QString());

    // No, then another name.
    answers.ExpectFilePicker(FilePickerKind::SaveFile, {Path("list")});
    answers.ExpectMessageBox(kReplaceList, IDNO, MessageIcon::Exclamation);
    answers.ExpectFilePicker(FilePickerKind::SaveFile, {Path("other")});
    EXPECT_EQ(Pick(), Path("other.tsk"));

    // A link of that name that leads nowhere is asked about too.
    std::filesystem::create_symlink(m_folder.File("gone"), m_folder.File("link.tsk"));
    answers.ExpectFilePicker(FilePickerKind::SaveFile, {Path("link")});
    answers.ExpectMessageBox(QStringLiteral("link.tsk already exists.\nDo you want to replace it?"), IDYES);
    EXPECT_EQ(Pick(), Path("link.tsk"));

    EXPECT_THAT(answers.Pending(), IsEmpty());
    EXPECT_THAT(problems, IsEmpty());
}

TEST_F(SaveFilePicker, ANewNameOrOneThePickerConfirmedAsksNothing) {
    Create("list.tsk");
    answers.ExpectFilePicker(FilePickerKind::SaveFile, {Path("fresh")});
    EXPECT_EQ(Pick(), Path("fresh.tsk"));
    // Typed with its extension: the picker itself asked about it.
    answers.ExpectFilePicker(FilePickerKind::SaveFile, {Path("list.tsk")});
    EXPECT_EQ(Pick(), Path("list.tsk"));
    EXPECT_THAT(answers.Pending(), IsEmpty());
    EXPECT_THAT(problems, IsEmpty());
}

} // namespace
