#pragma once
// Records the help topics asked for.

#include "platform/desktop/HelpViewer.h"

#include <QStringList>

namespace testsupport {

class FakeHelpViewer : public platform::ui::HelpViewer {
public:
    QStringList topics;
    void ShowTopic(const QString& topic) override { topics << topic; }
};

} // namespace testsupport
