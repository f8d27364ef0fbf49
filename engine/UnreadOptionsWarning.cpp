/*
 * Warns of an options file that could not be read. WarnOfUnreadOptions stops once it finds nothing
 * unread. Otherwise it adds the one line built by UnreadOptionsLine to the log of each task
 * g_TaskServer holds.
 */
#include "engine/UnreadOptionsWarning.h"

#include "engine/CTaskServer.h"
#include "model/SystemOptionsFile.h"
#include "model/TaskCodes.h"

std::string UnreadOptionsLine(const SUnreadFileKept& kept) {
    return "Failed to read the options file " + SystemOptionsFilePath() +
           "! The default options are used, so no failure notice is sent. " +
           (kept.keptAs.empty() ? std::string("No copy of the file could be kept, so it is not written over.")
                                : "The file is kept as " + kept.keptAs + ".");
}

SUnreadFileKept WarnOfUnreadOptions() {
    // The file is kept aside first, so that the line can name the copy.
    const SUnreadFileKept kept = KeepUnreadFileAsideNow(SystemOptionsFilePath());
    if (!kept.unread)
        return kept;
    const std::string line = UnreadOptionsLine(kept);
    for (std::int32_t i = 0; i < g_TaskServer.GetTaskCount(); ++i)
        g_TaskServer.GetTask(i)->AddLog(LogType::Warning, line);
    return kept;
}
