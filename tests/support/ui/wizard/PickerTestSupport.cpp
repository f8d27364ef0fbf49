/*
 * Opens wizards and property sheets whose source server is a test server, and walks the user's
 * steps up to the picker pages. GoToPicker presses Next twice, then CollectingNext. CollectingNext
 * queues the expected load question, answered Yes, before the click that raises it. The tree and
 * list helpers find controls on the sheet's current page and click them where a user would. Chosen
 * turns a task's stored database selection into comparable text lines.
 */
#include "support/ui/wizard/PickerTestSupport.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "support/ServerRecord.h"
#include "wizard/pickers/CDatabasePickerPage.h"
#include "wizard/pickers/CTablePickerPage.h"
#include "wizard/server/SourceDatabaseBox.h"
#include "wizard/widgets/WizardBitmaps.h"

#include <QComboBox>
#include <QTest>

using platform::ui::FindControl;

namespace pickertest {

std::unique_ptr<CTaskWizardSheet> NewWizard(testsupport::TestServer& server, int type,
                                            const std::string& database) {
    auto sheet = std::make_unique<CTaskWizardSheet>(QStringLiteral("Task Wizard"), nullptr, 0,
                                                    TaskWizardWatermark(), TaskWizardHeaderBitmap());
    // The type is set both in the draft and in its task item; after that, AddPagesForType builds
    // the pages of that type.
    sheet->Draft().m_nMode = SheetMode::New;
    sheet->Draft().m_nTaskType = static_cast<std::uint8_t>(type);
    sheet->Draft().m_taskItem.SetTaskType(static_cast<std::uint8_t>(type));
    SMySQLServer record = testsupport::ServerRecordFor(server);
    // The test server's record, with DATABASE replaced, becomes the task's source server.
    record.DATABASE = database;
    sheet->Draft().m_taskItem.SetSourceMySQLServer(record);
    sheet->AddPagesForType(type);
    sheet->resize(760, 560);
    sheet->show();
    return sheet;
}

std::unique_ptr<CTaskPropertySheet> NewSheet(const CTaskItem& task, std::uint8_t mode) {
    auto sheet = std::make_unique<CTaskPropertySheet>(QStringLiteral("Edit Task"), nullptr, 0);
    sheet->Draft().m_taskItem = task;
    sheet->Draft().m_nMode = mode;
    // The draft holds task index -1.
    sheet->Draft().m_nTaskIndex = -1;
    sheet->Draft().m_nTaskType = task.GetTaskType();
    sheet->AddPagesForType(sheet->Draft().m_nTaskType);
    sheet->resize(760, 560);
    sheet->show();
    return sheet;
}

void CollectingNext(CTaskWizardSheet& sheet) {
    // The two one-database types ask the tables question on this Next; every other type asks the
    // databases question.
    const bool oneDatabase = sheet.Draft().m_nTaskType == TaskType::BackupToDatabase ||
                             sheet.Draft().m_nTaskType == TaskType::RestoreFromDatabase;
    if (oneDatabase) {
        // The source database page starts with an empty database box: the user types the name.
        auto* database = FindControl<QComboBox>(sheet.GetActivePage(), kSourceDatabaseBoxId);
        ASSERT_NE(database, nullptr);
        database->setEditText(
            QString::fromStdString(sheet.Draft().m_taskItem.GetSourceMySQLServer().DATABASE));
    }
    // The expectation must be queued before the click, because the message box opens during it.
    testsupport::Answers().ExpectMessageBox(oneDatabase ? wizardtest::CollectTablesQuestion()
                                                        : wizardtest::CollectDatabasesQuestion(),
                                            platform::ui::IDYES);
    wizardtest::Click(sheet, wizardtest::kNext);
}

void GoToPicker(CTaskWizardSheet& sheet) {
    // Two Nexts, from the welcome page to the server or source database page.
    wizardtest::Click(sheet, wizardtest::kNext);
    wizardtest::Click(sheet, wizardtest::kNext);
    CollectingNext(sheet);
}

CMutiTreeCtrl* TreeOf(platform::ui::PropertySheet& sheet) {
    return FindControl<CMutiTreeCtrl>(sheet.GetActivePage(), CDatabasePickerPage::kTree);
}

QListWidget* ListOf(platform::ui::PropertySheet& sheet) {
    return FindControl<QListWidget>(sheet.GetActivePage(), CTablePickerPage::kTables);
}

// Linear search on column 0. When a database node matches but lacks the table, the search goes on
// to later nodes of the same name. With an empty table name the first matching database node is
// returned.
QTreeWidgetItem* Node(CMutiTreeCtrl& tree, const std::string& database, const std::string& table) {
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = tree.topLevelItem(i);
        if (node->text(0).toStdString() != database)
            continue;
        if (table.empty())
            return node;
        for (int j = 0; j < node->childCount(); ++j)
            if (node->child(j)->text(0).toStdString() == table)
                return node->child(j);
    }
    return nullptr;
}

void ClickBox(CMutiTreeCtrl& tree, QTreeWidgetItem* item) {
    ASSERT_NE(item, nullptr);
    // A child is only visible, and so only clickable, once its parent is expanded.
    if (item->parent())
        item->parent()->setExpanded(true);
    tree.scrollToItem(item);
    // Clicks the centre of the tree's own check box rectangle rather than the row, so the check
    // state toggles.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.CheckBoxRect(item).center());
}

void ClickItems(QListWidget& list, const QStringList& texts) {
    for (const QString& text : texts) {
        // Each text must match exactly one item. A failed ASSERT leaves the function, and the
        // remaining texts are not clicked.
        const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list.scrollToItem(found.front());
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.front()).center());
    }
}

QStringList SelectedTexts(const QListWidget& list) {
    QStringList texts;
    // Walks the list in its own order, so texts come back in list order rather than click order.
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->isSelected())
            texts << list.item(i)->text();
    return texts;
}

std::vector<std::string> Chosen(const SBackupDatabases& databases) {
    // The count line prints the stored SUM_DATABASES as it is; it does not count the array.
    std::vector<std::string> lines{"count " + std::to_string(databases.SUM_DATABASES)};
    for (const SDatabaseInfo& db : databases.ARRAY_DATABASES_INFO) {
        if (db.SELECTED == Selected::NotChosen)
            continue;
        // Database shop with SELECTED 1 and table orders with SELECTED 1 gives "shop 1 [orders
        // 1,]": each table ends with a comma, the last one too.
        std::string line = db.DATABASE + " " + std::to_string(db.SELECTED) + " [";
        for (const STableInfo& t : db.TABLES)
            if (t.SELECTED != Selected::NotChosen)
                line += t.TABLE_NAME + " " + std::to_string(t.SELECTED) + ",";
        lines.push_back(line + "]");
    }
    return lines;
}

} // namespace pickertest
