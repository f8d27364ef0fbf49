#pragma once
// The program's help: HTML topics shipped with the program, addressed by their path below the
// help folder ("taskwizard/tasktype4.html", optionally with "#anchor").

#include <QString>

namespace platform::ui {

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // Shows the topic; a missing topic shows the contents page with a line saying so.
    virtual void ShowTopic(const QString& topic) = 0;
};

} // namespace platform::ui
