/*
 * Words the refusals and save failures for task texts that are too long, using the bounds of
 * model/TaskFieldBounds.h. A field's words come from its element name, the per-field text names
 * that field and its byte bound, and the list texts test a whole task list against
 * kMostTaskListBytes. TaskListWithTaskRefusal reads the current tasks from g_TaskServer; the other
 * functions see only what they are given.
 */
#include "dialogs/TaskTextBoundText.h"

#include "engine/CTaskServer.h"
#include "model/DataFileKinds.h"
#include "model/TaskFieldBounds.h"
#include "model/TaskListFileFormat.h"

#include <QCoreApplication>

#include <string>
#include <utility>

namespace {

// Every text is translated under the context TaskTextBoundText, the same context as the
// QT_TRANSLATE_NOOP marks below, so the marked source strings find their translations here.
QString Tr(const char* text) {
    return QCoreApplication::translate("TaskTextBoundText", text);
}

} // namespace

QString TaskFieldWords(std::string_view element) {
    // The table keeps the untranslated source texts, and translation happens at lookup, so the
    // language in use when a message is built is the one shown. The two archive password elements
    // share the same words.
    static const std::pair<std::string_view, const char*> words[] = {
        {"TASK_NAME", QT_TRANSLATE_NOOP("TaskTextBoundText", "the task name")},
        {"TASK_DESCRIPTION", QT_TRANSLATE_NOOP("TaskTextBoundText", "the comment")},
        {"SQL_STATEMENT", QT_TRANSLATE_NOOP("TaskTextBoundText", "an SQL statement of the script")},
        {"CONNECTION_NAME", QT_TRANSLATE_NOOP("TaskTextBoundText", "the connection name")},
        {"SERVER", QT_TRANSLATE_NOOP("TaskTextBoundText", "the server's address")},
        {"USERNAME", QT_TRANSLATE_NOOP("TaskTextBoundText", "the user name")},
        {"PASSWORD", QT_TRANSLATE_NOOP("TaskTextBoundText", "the password")},
        {"DATABASE", QT_TRANSLATE_NOOP("TaskTextBoundText", "a database name")},
        {"COMMENT", QT_TRANSLATE_NOOP("TaskTextBoundText", "the connection's comment")},
        {"CHAR_SET", QT_TRANSLATE_NOOP("TaskTextBoundText", "the character set")},
        {"KEY_FILE", QT_TRANSLATE_NOOP("TaskTextBoundText", "the SSL key file")},
        {"CERT_FILE", QT_TRANSLATE_NOOP("TaskTextBoundText", "the SSL certificate file")},
        {"CA_FILE", QT_TRANSLATE_NOOP("TaskTextBoundText", "the SSL CA file")},
        {"CA_PATH", QT_TRANSLATE_NOOP("TaskTextBoundText", "the SSL CA folder")},
        {"CIPHER", QT_TRANSLATE_NOOP("TaskTextBoundText", "the SSL cipher")},
        {"TABLE_NAME", QT_TRANSLATE_NOOP("TaskTextBoundText", "a table name")},
        {"DIRECTORY", QT_TRANSLATE_NOOP("TaskTextBoundText", "the backup folder")},
        {"BACKUP_FILE", QT_TRANSLATE_NOOP("TaskTextBoundText", "the backup file")},
        {"FILE_NAME_FORMAT", QT_TRANSLATE_NOOP("TaskTextBoundText", "the file name format")},
        {"DEST_DATABASE", QT_TRANSLATE_NOOP("TaskTextBoundText", "the destination database")},
        {"ZIP_PASSWORD", QT_TRANSLATE_NOOP("TaskTextBoundText", "the archive password")},
        {"RESTORE_ZIP_PASSWORD", QT_TRANSLATE_NOOP("TaskTextBoundText", "the archive password")},
        {"EXPORT_DIRECTORY", QT_TRANSLATE_NOOP("TaskTextBoundText", "the export folder")},
        {"FIELDS_TERMINATED", QT_TRANSLATE_NOOP("TaskTextBoundText", "the field separator")},
        {"FIELDS_ENCLOSED", QT_TRANSLATE_NOOP("TaskTextBoundText", "the field quote")},
        {"FIELDS_ESCAPED", QT_TRANSLATE_NOOP("TaskTextBoundText", "the escape character")},
        {"LINES_TERMINATED", QT_TRANSLATE_NOOP("TaskTextBoundText", "the line separator")},
        {"FILE_NAME", QT_TRANSLATE_NOOP("TaskTextBoundText", "a file name")},
        {"FILE_PATH", QT_TRANSLATE_NOOP("TaskTextBoundText", "a file's path")},
    };
    for (const auto& [name, text] : words)
        if (name == element)
            return Tr(text);
    // An element missing from the table still gets a message, with its raw name inserted.
    return Tr("a text of the task (%1)")
        .arg(QString::fromUtf8(element.data(), static_cast<qsizetype>(element.size())));
}

QString TextOverBoundText(std::string_view element) {
    // Each chained arg fills the lowest marker left, so the byte bound goes to %1 and the field
    // words to %2.
    return Tr("The task list keeps at most %1 bytes in %2 (an \"&\" takes five, \"<\" and \">\" four), and "
              "this one is longer. Please shorten it.")
        .arg(MostTaskTextBytes(element))
        .arg(TaskFieldWords(element));
}

QString TaskTextRefusal(const CTaskItem& task) {
    // TaskTextOverBound gives the element of the first text over its bound, or an empty name when
    // there is none.
    const std::string over = TaskTextOverBound(task);
    return over.empty() ? QString() : TextOverBoundText(over);
}

QString TaskListOverBoundText() {
    return Tr("The task list would be larger than %1 bytes, the most it holds. Please shorten the scripts or "
              "comments of its tasks, or delete the tasks you no longer need.")
        .arg(kMostTaskListBytes);
}

QString TaskListWithTaskRefusal(const CTaskItem& task, std::int32_t index) {
    std::vector<CTaskItem> tasks;
    // Every task is copied, with the one at the index swapped for the given task. With 3 tasks and
    // index 1, the list is task 0, the given task, task 2; with index -1 or 3, it is the three
    // tasks followed by the given one.
    for (std::int32_t i = 0; i < g_TaskServer.GetTaskCount(); ++i)
        tasks.push_back(i == index ? task : g_TaskServer.GetTaskCopy(i));
    if (index < 0 || index >= g_TaskServer.GetTaskCount())
        tasks.push_back(task);
    return TaskListOverBound(tasks) ? TaskListOverBoundText() : QString();
}

QString TasksOverBoundText(const std::vector<CTaskItem>& tasks) {
    // A field over its bound is reported before the list size, and only for the first such task in
    // order.
    for (const CTaskItem& task : tasks)
        if (const std::string over = TaskTextOverBound(task); !over.empty())
            return Tr("In the task \"%1\", %2 is longer than the %3 bytes the task list keeps.")
                .arg(QString::fromStdString(task.GetTaskName()), TaskFieldWords(over))
                .arg(MostTaskTextBytes(over));
    return TaskListOverBound(tasks) ? TaskListOverBoundText() : QString();
}
