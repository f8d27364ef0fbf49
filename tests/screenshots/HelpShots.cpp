/*
 * Opens four help topics in a browser help viewer rooted at the build's help folder and saves the
 * viewer's window after each one under a fixed shot name; the result is false when any save fails.
 */
#include "HelpShots.h"

#include "dialogs/HelpTopics.h"
#include "platform/desktop/BrowserHelpViewer.h"

#include <QWidget>

namespace screenshots {

bool SaveHelpShots(const SaveShot& save) {
    platform::ui::BrowserHelpViewer viewer(QStringLiteral(DORVANE_HELP_FOLDER));
    const std::pair<QString, const char*> shots[] = {
        {QString::fromLatin1(help_topics::kContents), "help-contents"},
        {help_topics::TaskType(1), "help-task-type-1"},
        {QStringLiteral("introduction/options.html#work-for"), "help-options-work-for"},
        {QString::fromLatin1(help_topics::kHowToConnect), "help-how-to-connect"},
    };
    bool ok = true;
    for (const auto& [topic, name] : shots) {
        viewer.ShowTopic(topic);
        ok &= save(*viewer.Window(), name);
    }
    return ok;
}

} // namespace screenshots
