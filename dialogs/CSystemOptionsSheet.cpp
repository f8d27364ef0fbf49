/*
 * Tabbed sheet that holds the four options pages in this order: General, Backup and Log, Work For,
 * Email Notice Script. The text viewer is passed only to the email page. The Help button is shown
 * only when a help viewer is given.
 */
#include "dialogs/CSystemOptionsSheet.h"

#include "dialogs/CSystemOptionsBackupLogPage.h"
#include "dialogs/CSystemOptionsEmailScriptPage.h"
#include "dialogs/CSystemOptionsPage.h"
#include "dialogs/CSystemOptionsWorkForPage.h"
#include "dialogs/HelpTopics.h"
#include "platform/desktop/HelpKey.h"
#include "platform/desktop/HelpViewer.h"

CSystemOptionsSheet::CSystemOptionsSheet(const QString& caption, platform::ui::TextViewer* textViewer,
                                         platform::ui::HelpViewer* help, QWidget* parent)
    : PropertySheet(Mode::Tabs, caption, parent), m_pageGeneral(new CSystemOptionsPage),
      m_pageBackupLog(new CSystemOptionsBackupLogPage), m_pageWorkFor(new CSystemOptionsWorkForPage),
      m_pageEmailScript(new CSystemOptionsEmailScriptPage(textViewer)) {
    platform::ui::SetHelpTopic(this, QString::fromLatin1(help_topics::kOptions));
    AddPage(m_pageGeneral);
    AddPage(m_pageBackupLog);
    AddPage(m_pageWorkFor);
    AddPage(m_pageEmailScript);
    SetHelpButtonVisible(help != nullptr);
    // `help` is captured by value and checked again before the options topic is shown.
    connect(this, &PropertySheet::HelpRequested, this, [help] {
        if (help)
            help->ShowTopic(QString::fromLatin1(help_topics::kOptions));
    });
}
