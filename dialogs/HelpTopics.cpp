/*
 * Builds the help path for each task type and the full list of topics used to check the help
 * folder.
 */
#include "dialogs/HelpTopics.h"

#include "model/TaskCodes.h"

namespace help_topics {

QString TaskType(int taskType) {
    // Example: task type 3 gives "taskwizard/tasktype3.html".
    return QStringLiteral("taskwizard/tasktype%1.html").arg(taskType);
}

QStringList AllHelpTopics() {
    QStringList topics;
    for (const char* topic : {kContents, kOptions, kHowToConnect, kTaskList, kServer, kSchedule, kRunning,
                              kService, kBackupFileSettings, kBackupSettings})
        topics << QString::fromLatin1(topic);
    // Adds one page for each type from BackupToSqlFiles through Last, both ends included.
    for (int type = ::TaskType::BackupToSqlFiles; type <= ::TaskType::Last; ++type)
        topics << TaskType(type);
    return topics;
}

} // namespace help_topics
