#pragma once
// Every help topic the program opens, in one table: the windows take their topics from here, and
// the tests walk AllHelpTopics() to find each one in the help folder. A topic is a path below the
// help folder, optionally followed by "#" and an anchor in that page.

#include <QString>
#include <QStringList>

namespace help_topics {

// The main window's Help (F1): the contents page.
inline constexpr const char* kContents = "index.html";
// The options sheet's Help.
inline constexpr const char* kOptions = "introduction/options.html";
// "How to connect to a MySQL server" of the connection-failure dialog.
inline constexpr const char* kHowToConnect = "faq.html#how-to-connect";
// F1 in the dialogs of the task list's commands (backup list, task log, rename).
inline constexpr const char* kTaskList = "index.html#main-window";
// F1 in the saved connections, one connection and its SSL options.
inline constexpr const char* kServer = "taskwizard/common.html#server";
// F1 in the schedule settings.
inline constexpr const char* kSchedule = "taskwizard/common.html#schedule";
// F1 in the program login and the start-up questions.
inline constexpr const char* kRunning = "running.html";
// F1 in the service dialog.
inline constexpr const char* kService = "service.html";
// F1 in the backup file settings and the advanced backup settings.
inline constexpr const char* kBackupFileSettings = "taskwizard/backupfilesettings.html";
inline constexpr const char* kBackupSettings = "taskwizard/backupsettings.html";
// The task wizard and the task property sheet: one topic per task type 1-8.
QString TaskType(int taskType);

QStringList AllHelpTopics();

} // namespace help_topics
