/*
 * Defines the recording page used by the sheet tests. Each sheet callback appends "<event>
 * <template id>" to a log the caller owns, for example "set 10". It then returns the answer the
 * test stored in the page's public fields.
 */
#include "RecordingPage.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/PropertySheet.h"

#include <QFormLayout>

namespace testsupport {

RecordingPage::RecordingPage(int id, std::vector<std::string>& log)
    : PropertyPage(id, QStringLiteral("Page %1").arg(id)), m_log(log) {
    // Control id 1000 + page id tells the pages' edits apart; page 20's edit gets 1020.
    edit = platform::ui::WithControlId(new QLineEdit(this), 1000 + id);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Value:"), edit);
}

void RecordingPage::Log(const char* what) {
    // m_log is a reference, so the vector passed to the constructor must outlive the page.
    m_log.push_back(std::string(what) + " " + std::to_string(TemplateId()));
}

void RecordingPage::OnInitDialog() {
    Log("init");
}

bool RecordingPage::OnSetActive() {
    Log("set");
    // SetWizardButtons is called before the acceptance answer is returned, so the buttons are set
    // even when activation is refused.
    if (wizardButtons != -1)
        GetSheet()->SetWizardButtons(wizardButtons);
    return acceptSetActive;
}

bool RecordingPage::OnKillActive() {
    Log("kill");
    return acceptKill;
}

int RecordingPage::OnWizardNext() {
    Log("next");
    return nextAnswer;
}

int RecordingPage::OnWizardBack() {
    Log("back");
    return backAnswer;
}

bool RecordingPage::OnWizardFinish() {
    Log("finish");
    return acceptFinish;
}

bool RecordingPage::OnQueryCancel() {
    Log("query-cancel");
    return acceptCancel;
}

void RecordingPage::OnOK() {
    Log("ok");
}

void RecordingPage::OnCancel() {
    Log("cancel");
}

} // namespace testsupport
