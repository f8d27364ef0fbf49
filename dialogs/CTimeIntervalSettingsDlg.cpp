/*
 * Edits the interval of a Minutes schedule. The caller sets m_nMinutes, runs the dialog and reads
 * m_nMinutes back after acceptance. OnInitDialog fills the digits edit from the field. OnOK checks
 * the typed text through ReadMinutesText and then either shows the refusal or stores the value and
 * accepts.
 */
#include "dialogs/CTimeIntervalSettingsDlg.h"

#include "dialogs/DialogButtons.h"
#include "dialogs/DigitsEdit.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/ScheduleSettingsChecks.h"
#include "platform/desktop/HelpKey.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CTimeIntervalSettingsDlg::CTimeIntervalSettingsDlg(QWidget* parent) : CInitDialog(parent) {
    platform::ui::SetHelpTopic(this, QString::fromLatin1(help_topics::kSchedule));
    setWindowTitle(tr("Minutes Settings..."));
    auto* group = new QGroupBox(tr("Minutes"), this);
    // Up to 9 digits can be typed, but the arrows step only within 1..99999, so a number outside
    // that range is left for ReadMinutesText to refuse on OK.
    m_minutes = platform::ui::WithControlId(new DigitsEdit(9, 1, 99999, group), schedule_ids::kMinutes);
    auto* row = new QHBoxLayout(group);
    row->addWidget(m_minutes);
    row->addWidget(new QLabel(tr("Minutes"), group));
    row->addStretch(1);
    const OkCancelButtons buttons = MakeOkCancelButtons(this, platform::ui::IDOK, platform::ui::IDCANCEL);
    // Only OK is connected here, because MakeOkCancelButtons already wires Cancel to reject on a
    // dialog.
    connect(buttons.ok, &QPushButton::clicked, this, &CTimeIntervalSettingsDlg::OnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons.row);
}

void CTimeIntervalSettingsDlg::OnInitDialog() {
    m_minutes->setText(QString::number(m_nMinutes));
}

void CTimeIntervalSettingsDlg::OnOK() {
    const std::variant<int, FieldRefusal> minutes = ReadMinutesText(m_minutes->text());
    // On a refusal the dialog stays open, m_nMinutes keeps its earlier value and the focus goes
    // back to the edit; the refusal's controlId is not used here.
    if (const FieldRefusal* refusal = std::get_if<FieldRefusal>(&minutes)) {
        platform::ui::MessageBox(this, refusal->message, platform::ui::MessageIcon::Exclamation);
        m_minutes->setFocus();
        return;
    }
    m_nMinutes = std::get<int>(minutes);
    accept();
}
