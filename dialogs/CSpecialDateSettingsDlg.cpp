/*
 * Extends the run-time settings dialog with a calendar, a label that shows the chosen date in the
 * user's date format, and an every-N-days edit. The caller fills m_nYear, m_nMonth, m_nDay and
 * m_nEveryDays before the run. OnInitDialog shows these values. Each calendar selection copies the
 * date back into the fields and refreshes the label. OnOkChecked reads the interval and the
 * calendar once more before OK.
 */
#include "dialogs/CSpecialDateSettingsDlg.h"

#include "dialogs/DigitsEdit.h"
#include "dialogs/ScheduleSettingsChecks.h"
#include "model/FormatDateTime.h"
#include "model/Globals.h"
#include "platform/ui/ControlId.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>

using platform::ui::WithControlId;

CSpecialDateSettingsDlg::CSpecialDateSettingsDlg(QWidget* parent)
    : CRunTimeSettingsDlg(tr("Special Date Settings..."), QString(), parent) {
    m_calendar = WithControlId(new QCalendarWidget(this), schedule_ids::kCalendar);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_dateText = WithControlId(new QLabel(this), schedule_ids::kDateText);
    m_dateText->setAlignment(Qt::AlignCenter);
    m_everyDays = WithControlId(new DigitsEdit(kEveryDaysDigits, 0, 1000, this), schedule_ids::kEveryDays);
    auto* repeat = new QHBoxLayout;
    repeat->addWidget(new QLabel(tr("Run the task every"), this));
    repeat->addWidget(m_everyDays);
    repeat->addWidget(new QLabel(tr("day(s)"), this));
    repeat->addStretch(1);
    // The calendar and its date above the run time.
    auto* layout = static_cast<QBoxLayout*>(this->layout());
    layout->insertWidget(0, m_calendar);
    layout->insertWidget(1, m_dateText);
    Body()->addLayout(repeat);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this,
            &CSpecialDateSettingsDlg::OnSelchangeCalendar);
}

QString CSpecialDateSettingsDlg::FormatDateText(std::int32_t year, std::int32_t month, std::int32_t day,
                                                std::uint8_t dateFormat) {
    // Year 0 means no date has been set: the label stays empty and the calendar keeps its own
    // initial selection.
    if (year == 0)
        return {};
    // QT_TR_NOOP only marks the names for translation; tr() translates them at lookup. Month 13,
    // for example, falls outside 1..12 and gives "Unknown".
    static const char* const kMonths[] = {QT_TR_NOOP("Jan"), QT_TR_NOOP("Feb"), QT_TR_NOOP("Mar"),
                                          QT_TR_NOOP("Apr"), QT_TR_NOOP("May"), QT_TR_NOOP("Jun"),
                                          QT_TR_NOOP("Jul"), QT_TR_NOOP("Aug"), QT_TR_NOOP("Sep"),
                                          QT_TR_NOOP("Oct"), QT_TR_NOOP("Nov"), QT_TR_NOOP("Dec")};
    const auto monthName = [](std::int32_t number) {
        return (number >= 1 && number <= 12 ? tr(kMonths[number - 1]) : tr("Unknown")).toStdString();
    };
    return QString::fromStdString(FormatDate(year, month, day, dateFormat, monthName));
}

void CSpecialDateSettingsDlg::OnInitDialog() {
    const QString text = FormatDateText(m_nYear, m_nMonth, m_nDay, GetSystemOptions().DATE_FORMAT);
    m_dateText->setText(text);
    if (!text.isEmpty()) {
        // Blocking selectionChanged keeps OnSelchangeCalendar from rewriting the fields and the
        // label while the stored date is being placed.
        const QSignalBlocker quiet(m_calendar);
        m_calendar->setSelectedDate(QDate(m_nYear, m_nMonth, m_nDay));
    }
    // The interval is set after the base initialisation has run.
    CRunTimeSettingsDlg::OnInitDialog();
    m_everyDays->setText(QString::number(m_nEveryDays));
}

void CSpecialDateSettingsDlg::ReadCalendar() {
    const QDate date = m_calendar->selectedDate();
    m_nYear = date.year();
    m_nMonth = date.month();
    m_nDay = date.day();
}

void CSpecialDateSettingsDlg::OnSelchangeCalendar() {
    ReadCalendar();
    m_dateText->setText(FormatDateText(m_nYear, m_nMonth, m_nDay, GetSystemOptions().DATE_FORMAT));
}

bool CSpecialDateSettingsDlg::OnOkChecked() {
    // This check never refuses; the text is converted by ReadEveryDaysText.
    m_nEveryDays = ReadEveryDaysText(m_everyDays->text());
    // If the date was unset (year 0) and the calendar was never touched, this stores the
    // calendar's own initial selection, which is today's date.
    ReadCalendar();
    return true;
}
