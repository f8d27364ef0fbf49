/*
 * A fixed, ordered list of three groups, each opened by a heading entry and followed by its task
 * types. A heading entry carries a dashed label, TaskType::None and the group's name. A task entry
 * carries nullptr, its type and its description. Every text is an English literal marked in the
 * context "TaskTypeChoices", so the list holds no translated text of its own.
 */
#include "wizard/sheets/TaskTypeChoices.h"

#include "model/TaskCodes.h"

#include <QtGlobal> // QT_TRANSLATE_NOOP: the texts are marked for translation, not translated here

// The list is a function-local static built on the first call; the returned reference stays valid
// until the program ends, and every call sees the same entries.
const std::vector<TaskTypeChoice>& TaskTypeChoices() {
    // Order: Back Up holds the backups to SQL files, to a server and to a database; Restore holds
    // the restores from files, from a server and from a database; Accessories holds the table
    // export and the script. TaskType::None is what sets the three heading entries apart from the
    // eight task entries.
    static const std::vector<TaskTypeChoice> choices = {
        {QT_TRANSLATE_NOOP("TaskTypeChoices", "-- Back Up -----------------------------------------------"),
         TaskType::None, QT_TRANSLATE_NOOP("TaskTypeChoices", "Backup")},
        {nullptr, TaskType::BackupToSqlFiles,
         QT_TRANSLATE_NOOP("TaskTypeChoices", "The task can be used to back up one or many selected MySQL "
                                              "database(s) from a remote (or local) "
                                              "server to the local SQL file(s) via TCP/IP protocol.\n\nIt "
                                              "writes the original database names to "
                                              "the SQL files.\n\nIt can be used to compress the backup files "
                                              "to ZIP format (*.7z or *.zip) with "
                                              "password protection or GZIP format (*.gz).")},
        {nullptr, TaskType::BackupToServer,
         QT_TRANSLATE_NOOP(
             "TaskTypeChoices",
             "The task can be used to back up one or many selected MySQL database(s) from one server (remote "
             "or local) to another (remote or local) via TCP/IP protocol.\n\nIt creates the databases on "
             "the destination server with the original database names on the source server.")},
        {nullptr, TaskType::BackupToDatabase,
         QT_TRANSLATE_NOOP(
             "TaskTypeChoices",
             "The task can be used to back up the selected items (including tables, views, procedures, "
             "triggers "
             "and more) from a single MySQL database to another one on a different (or the same) server via "
             "TCP/IP "
             "protocol.\n\nYou can select an existing destination database, or create a new destination "
             "database "
             "each time, named by the macro variables (DATE, TIME and more).")},
        {QT_TRANSLATE_NOOP("TaskTypeChoices", "-- Restore ----------------------------------------------"),
         TaskType::None, QT_TRANSLATE_NOOP("TaskTypeChoices", "Restore")},
        {nullptr, TaskType::RestoreFromFiles,
         QT_TRANSLATE_NOOP(
             "TaskTypeChoices",
             "The task can be used to restore the MySQL databases from the backup files ( *.sql ) via TCP/IP "
             "protocol.\n\nThe compressed backup files (*.7z, *.zip and *.gz) will be decompressed "
             "automatically.")},
        {nullptr, TaskType::RestoreFromServer,
         QT_TRANSLATE_NOOP(
             "TaskTypeChoices",
             "The task can be used to restore the MySQL databases from a remote (or local) backup server via "
             "TCP/IP protocol.")},
        {nullptr, TaskType::RestoreFromDatabase,
         QT_TRANSLATE_NOOP(
             "TaskTypeChoices",
             "The task can be used to restore the selected items (including tables, views, procedures, "
             "triggers "
             "and more) to a single MySQL database from the backup database on a different (or the same) "
             "server "
             "via TCP/IP protocol.\n\nYou can select an existing destination database, or create a new "
             "destination database each time, named by the macro variables (DATE, TIME and more).")},
        {QT_TRANSLATE_NOOP("TaskTypeChoices",
                           "-- Accessories -----------------------------------------------"),
         TaskType::None, QT_TRANSLATE_NOOP("TaskTypeChoices", "Accessories")},
        {nullptr, TaskType::ExportTables,
         QT_TRANSLATE_NOOP("TaskTypeChoices", "The task can be used to export the selected tables and views "
                                              "of many MySQL databases to the CSV, "
                                              "XML, HTML, TEXT files via TCP/IP protocol.")},
        {nullptr, TaskType::ExecuteScript,
         QT_TRANSLATE_NOOP("TaskTypeChoices", "The task can be used to execute the SQL statements on a MySQL "
                                              "server.\n\nYou can enter some SQL "
                                              "statements or load them from a SQL file.")},
    };
    // A const reference: callers read the entries in the order above and cannot edit them.
    return choices;
}
