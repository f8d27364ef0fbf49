/*
 * Shared body of the wizard and edit schedule pages. The constructor lays out one radio button per
 * ScheduleTypes entry and a Settings button where the type has one. Controls are found again later
 * by id through FindControl, never kept as members. Radio clicks set the type on the page's copy.
 * Settings edits that copy through m_openSettings. Store validates the copy against the checked
 * radio and writes it to the draft task.
 */
#include "wizard/schedule/CSchedulePage.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "wizard/schedule/OpenScheduleSettings.h"
#include "wizard/schedule/ScheduleTypes.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using platform::ui::FindControl;
using platform::ui::WithControlId;

CSchedulePage::CSchedulePage(TaskDraft& draft, int templateId, bool editPage)
    : TaskDraftPage(draft, templateId, tr("Task Scheduler")), m_openSettings(&OpenScheduleSettings),
      m_editPage(editPage) {
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(10);
    int row = 0;
    // Rows follow the table order, so the first table entry is the top radio button.
    for (const ScheduleType& type : ScheduleTypes()) {
        auto* radio = WithControlId(
            new QRadioButton(QCoreApplication::translate("ScheduleTypes", type.radioText)), type.radioId);
        grid->addWidget(radio, row, 0);
        // The run type is captured by value, so each lambda keeps its own type after the loop
        // ends.
        connect(radio, &QRadioButton::clicked, this, [this, t = type.runType] { OnRunType(t); });
        // A settingsId of 0 means the type has no settings and gets no button; OnRunType and Store
        // test the same field.
        if (type.settingsId) {
            auto* settings = WithControlId(new QPushButton(tr("Settings...")), type.settingsId);
            grid->addWidget(settings, row, 1);
            connect(settings, &QPushButton::clicked, this, [this, t = type.runType] { OnSettings(t); });
        }
        ++row;
    }
    grid->setColumnStretch(2, 1);
    // The title is the group's, on the wizard page and on the property sheet's tab alike.
    auto* group = new QGroupBox(tr("Task Scheduler"));
    group->setLayout(grid);
    outer->addWidget(group);
    outer->addStretch(1);
}

void CSchedulePage::OnInitDialog() {
    // ScheduleTypeOf falls back to the first table entry, so an unknown RUN_TYPE still checks a
    // radio button.
    m_AutoRunOptions = m_draft.m_taskItem.GetAutoRunOptions();
    const ScheduleType& type = ScheduleTypeOf(m_AutoRunOptions.RUN_TYPE);
    FindControl<QRadioButton>(this, type.radioId)->setChecked(true);
    // Called directly because setChecked emits no clicked signal; this also enables the matching
    // Settings button.
    OnRunType(type.runType);
}

// The copy as space-separated numbers: eight scalar fields, then every week-day flag, then every
// month-day flag.
QString CSchedulePage::OwnChoicesText() const {
    const SAutoRunOptions& o = m_AutoRunOptions;
    QStringList fields;
    for (std::int32_t value : {std::int32_t{o.RUN_TYPE}, o.RUN_HOUR, o.RUN_MINUTE, o.RUN_SPECIAL_YEAR,
                               o.RUN_SPECIAL_MONTH, o.RUN_SPECIAL_DAY, o.RUN_SPEND_DAYS, o.RUN_SPEND_MINUTES})
        fields << QString::number(value);
    for (std::uint8_t day : o.DAYS_OF_WEEK)
        fields << QString::number(day);
    for (std::uint8_t day : o.DAYS_OF_MONTH)
        fields << QString::number(day);
    return fields.join(u' ');
}

// Exactly one Settings button can be enabled at a time: the one of `runType`. Manual has none, so
// choosing it disables them all.
void CSchedulePage::OnRunType(std::uint8_t runType) {
    for (const ScheduleType& type : ScheduleTypes())
        if (type.settingsId)
            FindControl<QPushButton>(this, type.settingsId)->setEnabled(type.runType == runType);
    m_AutoRunOptions.RUN_TYPE = runType;
    if (m_editPage)
        FindControl<QRadioButton>(this, ScheduleTypeOf(runType).radioId)->setFocus();
}

void CSchedulePage::OnSettings(std::uint8_t runType) {
    if (!m_openSettings)
        return;
    // The dialog works on a copy, so Cancel leaves m_AutoRunOptions untouched.
    SAutoRunOptions chosen = m_AutoRunOptions;
    if (m_openSettings(this, chosen, runType) != platform::ui::IDOK)
        return;
    // Fields of the other types are zeroed. For EveryWeek, the days of the month and the special
    // date fields become 0, while hour, minute and week days stay.
    KeepFieldsOf(chosen, runType);
    // RUN_TYPE stays whatever the radio buttons last set, whatever the dialog did.
    chosen.RUN_TYPE = m_AutoRunOptions.RUN_TYPE;
    m_AutoRunOptions = chosen;
}

// The unsigned run type is widened to int so that -1 can mean none.
int CSchedulePage::CheckedType() const {
    for (const ScheduleType& type : ScheduleTypes())
        if (FindControl<QRadioButton>(this, type.radioId)->isChecked())
            return type.runType;
    return -1;
}

bool CSchedulePage::Store() {
    const int checked = CheckedType();
    if (checked < 0) {
        platform::ui::MessageBox(this, tr("Please choose task scheduler options."),
                                 platform::ui::MessageIcon::Exclamation);
        return false;
    }
    const auto runType = static_cast<std::uint8_t>(checked);
    // A Manual schedule is always complete, so a refusal comes only from a type with a Settings
    // button, and the focus call below finds one.
    const std::optional<SAutoRunOptions> stored = ScheduleToStore(m_AutoRunOptions, runType);
    if (!stored) {
        const ScheduleType& type = ScheduleTypeOf(runType);
        platform::ui::MessageBox(this, QCoreApplication::translate("ScheduleTypes", type.refusal),
                                 platform::ui::MessageIcon::Exclamation);
        FindControl<QPushButton>(this, type.settingsId)->setFocus();
        return false;
    }
    // The page keeps the pruned copy too, so it matches what the task now holds.
    m_AutoRunOptions = *stored;
    m_draft.m_taskItem.SetAutoRunOptions(*stored);
    return true;
}
