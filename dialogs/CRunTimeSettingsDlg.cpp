/*
 * Builds the hour and minute lists, puts them in a frame when a title is given, then adds the
 * derived dialog's body and the OK and Cancel row. OnInitDialog selects the stored m_nHour and
 * m_nMinute. OK checks the raw selections, stores them, and then asks the derived OnOkChecked; the
 * dialog is accepted only when both pass. ReadDays and Warn let derived dialogs refuse OK in the
 * same way.
 */
#include "dialogs/CRunTimeSettingsDlg.h"

#include "dialogs/CDayChecks.h"
#include "dialogs/DialogButtons.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/ScheduleSettingsChecks.h"
#include "platform/desktop/HelpKey.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Items are zero-padded two-digit numbers from 0 to count - 1, so 7 shows as "07".
QComboBox* TwoDigitList(QWidget* parent, int count, int id) {
    auto* list = platform::ui::WithControlId(new QComboBox(parent), id);
    for (int i = 0; i < count; ++i)
        list->addItem(QStringLiteral("%1").arg(i, 2, 10, QChar(u'0')));
    return list;
}

// The index of `value` in a list of `count` items, -1 (no selection) outside it.
int IndexOf(std::int32_t value, int count) {
    // A stored value out of range, such as hour 24 or -1, leaves the list with no selection, so
    // currentIndex reads -1 until the user picks a value.
    return value >= 0 && value < count ? value : -1;
}

} // namespace

CRunTimeSettingsDlg::CRunTimeSettingsDlg(const QString& caption, const QString& timeGroup, QWidget* parent)
    : CInitDialog(parent) {
    platform::ui::SetHelpTopic(this, QString::fromLatin1(help_topics::kSchedule));
    setWindowTitle(caption);
    m_hour = TwoDigitList(this, 24, schedule_ids::kHour);
    m_minute = TwoDigitList(this, 60, schedule_ids::kMinute);
    auto* time = new QHBoxLayout;
    time->addWidget(new QLabel(tr("Time"), this));
    time->addWidget(m_hour);
    time->addWidget(new QLabel(tr(":"), this));
    time->addWidget(m_minute);
    time->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    // An empty title adds the time row straight to the layout, with no group box.
    if (timeGroup.isEmpty()) {
        layout->addLayout(time);
    } else {
        auto* group = new QGroupBox(timeGroup, this);
        group->setLayout(time);
        layout->addWidget(group);
    }
    m_body = new QVBoxLayout;
    // The body goes in before the stretch and the buttons, so whatever a derived dialog adds sits
    // between the time and the buttons.
    layout->addLayout(m_body);
    layout->addStretch(1);
    const OkCancelButtons buttons =
        MakeOkCancelButtons(this, platform::ui::IDOK, platform::ui::IDCANCEL, tr("OK"), tr("Cancel"));
    connect(buttons.ok, &QPushButton::clicked, this, &CRunTimeSettingsDlg::OnOK);
    layout->addLayout(buttons.row);
}

void CRunTimeSettingsDlg::OnInitDialog() {
    m_hour->setCurrentIndex(IndexOf(m_nHour, m_hour->count()));
    m_minute->setCurrentIndex(IndexOf(m_nMinute, m_minute->count()));
}

void CRunTimeSettingsDlg::OnOK() {
    // The check sees the raw indexes, which are -1 when nothing is selected; a refusal returns
    // before m_nHour and m_nMinute change.
    if (const std::optional<QString> refusal =
            CheckRunTime(m_hour->currentIndex(), m_minute->currentIndex())) {
        Warn(*refusal);
        return;
    }
    // The time is stored before OnOkChecked runs, so it stays updated even when the derived check
    // then refuses.
    m_nHour = m_hour->currentIndex();
    m_nMinute = m_minute->currentIndex();
    if (OnOkChecked())
        accept();
}

void CRunTimeSettingsDlg::Warn(const QString& message) {
    platform::ui::MessageBox(this, message, platform::ui::MessageIcon::Exclamation);
}

bool CRunTimeSettingsDlg::ReadDays(const CDayChecks& days, std::span<std::uint8_t> flags,
                                   const QString& message) {
    // The flags are overwritten before the check, so after a refused OK `flags` still holds the
    // all-unchecked state of the boxes.
    days.ReadFlags(flags);
    if (const std::optional<QString> refusal = CheckDaysChosen(flags, message)) {
        Warn(*refusal);
        return false;
    }
    return true;
}
