#pragma once
// What both schedule pages (wizard and edit) share: six radio buttons for the schedule type,
// each type's "Settings..." button beside it, and the page's own copy m_AutoRunOptions of the
// task's schedule. Choosing a type enables its Settings button alone; Settings opens the type's
// settings dialog on a copy of the schedule and, on OK, keeps the dialog's values with every field
// of the other types set to 0. The copy reaches the task only through Store, after its test.

#include "model/SAutoRunOptions.h"
#include "wizard/sheets/TaskDraftPage.h"

#include <cstdint>
#include <functional>

class QAbstractButton;

class CSchedulePage : public TaskDraftPage {
    Q_OBJECT
public:
    // Opens the settings dialog of `runType` on `options` (which it changes only on OK) and
    // returns IDOK or IDCANCEL; the real dialogs (OpenScheduleSettings) unless a test sets another.
    using SettingsOpener =
        std::function<int(QWidget* parent, SAutoRunOptions& options, std::uint8_t runType)>;
    SettingsOpener m_openSettings;

    SAutoRunOptions m_AutoRunOptions;

protected:
    // `editPage`: the property sheet's page (the focus follows the radio buttons); else the
    // wizard's. Both show the schedule in a titled group.
    CSchedulePage(TaskDraft& draft, int templateId, bool editPage);

    // Reads the task's schedule and checks the radio button of its type.
    void OnInitDialog() override;
    // The page's copy of the schedule: what the Settings dialogs changed.
    QString OwnChoicesText() const override;
    // Tests the copy for the checked type and stores it into the task; on a refusal shows the
    // type's message, puts the focus on its Settings button and returns false.
    bool Store();

private:
    void OnRunType(std::uint8_t runType);
    void OnSettings(std::uint8_t runType);
    // The type of the first checked radio button, none when no button is checked.
    int CheckedType() const;

    bool m_editPage;
};
