#pragma once
// A page of the task sheets whose own controls come later: it shows which page it is and, in the
// wizard, asks for Back and Next and sets its step title, so that every task type runs through
// both sheets from the first page to the last. Each such page has a name of its own (the aliases
// in StandInPages.h); a page's real class takes the place of its alias.

#include "platform/ui/PropertyPage.h"
#include "wizard/WizardSteps.h"

#include <optional>

class QLabel;

class CStandInPage : public platform::ui::PropertyPage {
    Q_OBJECT
public:
    // The page of this template id (its class name and caption come from the table of pages).
    explicit CStandInPage(int templateId);

    // The class name the page stands for.
    QString ClassName() const;

protected:
    void OnInitDialog() override;
    bool OnSetActive() override;
    // The wizard step the page is, none for a page of the property sheet.
    virtual std::optional<WizardStep> Step() const;
    // A line under the page's name (which server a server page shows); empty by default.
    virtual QString Detail() const { return {}; }

private:
    QLabel* m_body;
};

// One class per template id.
template <int Id> class CStandIn : public CStandInPage {
public:
    CStandIn() : CStandInPage(Id) {}
};
