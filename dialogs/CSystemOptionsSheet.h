#pragma once
// The program options on four tabs: General, Backup and Log, Work for, Email Notice Script.
// The caller puts the options into m_SystemOptions, runs the sheet and takes them back on OK;
// each page writes its controls into the copy when it is left (and on OK).

#include "model/SSystemOptions.h"
#include "platform/ui/PropertySheet.h"

namespace platform::ui {
class HelpViewer;
class TextViewer;
} // namespace platform::ui

class CSystemOptionsPage;
class CSystemOptionsBackupLogPage;
class CSystemOptionsWorkForPage;
class CSystemOptionsEmailScriptPage;

class CSystemOptionsSheet : public platform::ui::PropertySheet {
    Q_OBJECT
public:
    // `textViewer` shows the example notice script, `help` the options topic (either may be null).
    CSystemOptionsSheet(const QString& caption, platform::ui::TextViewer* textViewer,
                        platform::ui::HelpViewer* help, QWidget* parent = nullptr);

    CSystemOptionsPage* m_pageGeneral;
    CSystemOptionsBackupLogPage* m_pageBackupLog;
    CSystemOptionsWorkForPage* m_pageWorkFor;
    CSystemOptionsEmailScriptPage* m_pageEmailScript;
    SSystemOptions m_SystemOptions;
};
