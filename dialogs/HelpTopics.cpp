#include "dialogs/HelpTopics.h"

namespace help_topics {

QString TaskType(int taskType) {
    return QStringLiteral("taskwizard/tasktype%1.html").arg(taskType);
}

QStringList AllHelpTopics() {
    QStringList topics{QString::fromLatin1(kContents), QString::fromLatin1(kOptions),
                       QString::fromLatin1(kHowToConnect)};
    for (int type = 1; type <= 8; ++type)
        topics << TaskType(type);
    return topics;
}

} // namespace help_topics
