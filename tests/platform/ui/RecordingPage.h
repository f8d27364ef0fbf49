#pragma once
// A property page that writes every call of the sheet into a shared log ("init 10", "set 10",
// "kill 10", "next 10", ...) and answers as the test sets it.

#include "platform/ui/PropertyPage.h"

#include <QLineEdit>

#include <string>
#include <vector>

namespace testsupport {

class RecordingPage : public platform::ui::PropertyPage {
    Q_OBJECT
public:
    RecordingPage(int id, std::vector<std::string>& log);

    int nextAnswer = 0;
    int backAnswer = 0;
    bool acceptKill = true;
    bool acceptSetActive = true;
    bool acceptFinish = true;
    bool acceptCancel = true;
    int wizardButtons = -1; // set in OnSetActive when not -1

    QLineEdit* edit; // a control with id 1000 + the page id

protected:
    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;
    bool OnWizardFinish() override;
    bool OnQueryCancel() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void Log(const char* what);
    std::vector<std::string>& m_log;
};

} // namespace testsupport
