/*
 * Options page for the URL of the script called after a failed run. OnInitDialog loads
 * EMAIL_SCRIPT_URL into the edit. OnKillActive stores the text only when RefuseNoticeScriptUrl
 * accepts it; otherwise it keeps the page open and points at the edit. The example button opens
 * the script shipped next to the program in the TextViewer given at construction. Reset only
 * empties the edit.
 */
#include "dialogs/CSystemOptionsEmailScriptPage.h"

#include "dialogs/SystemOptionsRules.h"
#include "model/Globals.h"
#include "platform/desktop/TextViewer.h"
#include "platform/ui/ControlId.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace system_options_ids;
using platform::ui::FindControl;
using platform::ui::WithControlId;

CSystemOptionsEmailScriptPage::CSystemOptionsEmailScriptPage(platform::ui::TextViewer* textViewer,
                                                             QWidget* parent)
    : COptionsPage(318, tr("Email Notice Script"), parent), m_textViewer(textViewer) {
    auto* group = new QGroupBox(tr("Email Notice Script"), this);
    auto* column = new QVBoxLayout(group);
    auto* intro = new QLabel(tr("If an error occurs while a task runs, the following script is called.\n"
                                "The script can send you an email notice when a task fails or an error "
                                "occurs."),
                             group);
    intro->setWordWrap(true);
    column->addWidget(intro);
    column->addSpacing(8);
    column->addWidget(new QLabel(tr("URL (for example: https://www.example.com/scripts/email.php)"), group));
    column->addWidget(WithControlId(new QLineEdit(group), kScriptUrl));
    auto* view = WithControlId(new QPushButton(tr("View Example - PHP Script"), group), kViewExample);
    // With no viewer the button is disabled, and OnViewExampleScript checks for null again.
    view->setEnabled(m_textViewer != nullptr);
    auto* viewRow = new QHBoxLayout;
    viewRow->addWidget(view);
    viewRow->addStretch(1);
    column->addLayout(viewRow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    auto* reset = AddResetButton(layout, kEmailReset);

    connect(view, &QPushButton::clicked, this, &CSystemOptionsEmailScriptPage::OnViewExampleScript);
    // The emptied URL goes through the same check as typed text when the page is left.
    connect(reset, &QPushButton::clicked, this,
            [this] { FindControl<QLineEdit>(this, kScriptUrl)->clear(); });
}

QString CSystemOptionsEmailScriptPage::ExampleScriptPath() {
    // Plain concatenation: g_strProgramFolder must end in a separator. "/opt/app/" gives
    // "/opt/app/email.php", whereas "/opt/app" would give "/opt/appemail.php".
    return QString::fromStdString(g_strProgramFolder) + QStringLiteral("email.php");
}

void CSystemOptionsEmailScriptPage::OnInitDialog() {
    FindControl<QLineEdit>(this, kScriptUrl)->setText(QString::fromStdString(Options().EMAIL_SCRIPT_URL));
}

bool CSystemOptionsEmailScriptPage::OnKillActive() {
    auto* url = FindControl<QLineEdit>(this, kScriptUrl);
    if (const auto refusal = RefuseNoticeScriptUrl(url->text())) {
        Refuse(refusal->message, url);
        return false;
    }
    // The URL is stored exactly as typed.
    Options().EMAIL_SCRIPT_URL = url->text().toStdString();
    return true;
}

void CSystemOptionsEmailScriptPage::OnViewExampleScript() {
    if (m_textViewer)
        m_textViewer->Open(ExampleScriptPath());
}
