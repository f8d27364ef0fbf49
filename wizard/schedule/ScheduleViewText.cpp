/*
 * Builds the translated texts of the schedule view page from an SAutoRunOptions: the schedule's
 * name, a run time and a settings text whose shape follows RUN_TYPE. FormatRunTime wraps
 * FormatTime and supplies translated words for the halves of the day. ScheduleSettingsText starts
 * from a "Run Time" line and adds, by type, the chosen weekdays or days of the month, the special
 * date with its weekday and repeat interval, or the minutes. Chosen days come from flags equal to
 * 1, looked up by index in name tables of the same length. The tables hold English sources marked
 * with QT_TRANSLATE_NOOP and are translated only when a text is built.
 */
#include "wizard/schedule/ScheduleViewText.h"

#include "model/FormatDateTime.h"
#include "model/TaskCodes.h"
#include "platform/DateTime.h"
#include "wizard/sheets/TaskSummaryText.h"

#include <QCoreApplication>
#include <QStringList>

#include <array>

namespace {

// kGap is defined after kLineEnd in this file, so it is built from an already initialized
// kLineEnd; it puts an empty line between the blocks of the settings text.
const QString kLineEnd = QStringLiteral("\r\n");
const QString kGap = kLineEnd + kLineEnd;

// Handed to FormatTime as the source of the day-half words, so "A.M" and "P.M" are translated each
// time a time is formatted, in the "ScheduleViewText" context.
std::string TranslatedDayHalf(bool afternoon) {
    return (afternoon ? QCoreApplication::translate("ScheduleViewText", "P.M")
                      : QCoreApplication::translate("ScheduleViewText", "A.M"))
        .toStdString();
}

// The translated names of the flags that are exactly 1, joined by ", ".
template <std::size_t N>
QString ChosenNames(const std::array<std::uint8_t, N>& flags, const std::array<const char*, N>& names) {
    // Only a flag of exactly 1 counts, so 0 or any other value leaves the day out, and names keep
    // the order of the indexes. For example, weekday flags {0,1,0,1,0,0,0} give "Monday,
    // Wednesday", and all zeros give an empty string.
    QStringList chosen;
    for (std::size_t i = 0; i < N; ++i)
        if (flags[i] == 1)
            chosen << QCoreApplication::translate("ScheduleViewText", names[i]);
    return chosen.join(QStringLiteral(", "));
}

// Index 0 is Sunday, matching DAYS_OF_WEEK[0]; ChosenNames needs both arrays to share N, so this
// table must keep exactly 7 entries.
constexpr std::array<const char*, 7> kWeekdays = {
    QT_TRANSLATE_NOOP("ScheduleViewText", "Sunday"),   QT_TRANSLATE_NOOP("ScheduleViewText", "Monday"),
    QT_TRANSLATE_NOOP("ScheduleViewText", "Tuesday"),  QT_TRANSLATE_NOOP("ScheduleViewText", "Wednesday"),
    QT_TRANSLATE_NOOP("ScheduleViewText", "Thursday"), QT_TRANSLATE_NOOP("ScheduleViewText", "Friday"),
    QT_TRANSLATE_NOOP("ScheduleViewText", "Saturday")};
// Index i names day i+1 of the month, so DAYS_OF_MONTH[0] shows as "1st" and DAYS_OF_MONTH[30] as
// "31st".
constexpr std::array<const char*, 31> kOrdinals = {
    QT_TRANSLATE_NOOP("ScheduleViewText", "1st"),  QT_TRANSLATE_NOOP("ScheduleViewText", "2nd"),
    QT_TRANSLATE_NOOP("ScheduleViewText", "3rd"),  QT_TRANSLATE_NOOP("ScheduleViewText", "4th"),
    QT_TRANSLATE_NOOP("ScheduleViewText", "5th"),  QT_TRANSLATE_NOOP("ScheduleViewText", "6th"),
    QT_TRANSLATE_NOOP("ScheduleViewText", "7th"),  QT_TRANSLATE_NOOP("ScheduleViewText", "8th"),
    QT_TRANSLATE_NOOP("ScheduleViewText", "9th"),  QT_TRANSLATE_NOOP("ScheduleViewText", "10th"),
    QT_TRANSLATE_NOOP("ScheduleViewText", "11th"), QT_TRANSLATE_NOOP("ScheduleViewText", "12th"),
    QT_TRANSLATE_NOOP("ScheduleViewText", "13th"), QT_TRANSLATE_NOOP("ScheduleViewText", "14th"),
    QT_TRANSLATE_NOOP("ScheduleViewText", "15th"), QT_TRANSLATE_NOOP("ScheduleViewText", "16th"),
    QT_TRANSLATE_NOOP("ScheduleViewText", "17th"), QT_TRANSLATE_NOOP("ScheduleViewText", "18th"),
    QT_TRANSLATE_NOOP("ScheduleViewText", "19th"), QT_TRANSLATE_NOOP("ScheduleViewText", "20th"),
    QT_TRANSLATE_NOOP("ScheduleViewText", "21st"), QT_TRANSLATE_NOOP("ScheduleViewText", "22nd"),
    QT_TRANSLATE_NOOP("ScheduleViewText", "23rd"), QT_TRANSLATE_NOOP("ScheduleViewText", "24th"),
    QT_TRANSLATE_NOOP("ScheduleViewText", "25th"), QT_TRANSLATE_NOOP("ScheduleViewText", "26th"),
    QT_TRANSLATE_NOOP("ScheduleViewText", "27th"), QT_TRANSLATE_NOOP("ScheduleViewText", "28th"),
    QT_TRANSLATE_NOOP("ScheduleViewText", "29th"), QT_TRANSLATE_NOOP("ScheduleViewText", "30th"),
    QT_TRANSLATE_NOOP("ScheduleViewText", "31st")};

// Seconds are always 0 for a scheduled run.
QString SpecialDateTime(const SAutoRunOptions& o, std::uint8_t dateFormat, std::uint8_t timeFormat) {
    const platform::DateTime date = platform::DateTime::FromParts(
        o.RUN_SPECIAL_YEAR, o.RUN_SPECIAL_MONTH, o.RUN_SPECIAL_DAY, o.RUN_HOUR, o.RUN_MINUTE, 0);
    // A weekday is asked for only when the parts form a real date; for one such as 30 February, -1
    // is passed to FormatDateTime instead.
    const int weekday = date.IsValid() ? date.DayOfWeek() : -1;
    return QString::fromStdString(FormatDateTime(o.RUN_SPECIAL_YEAR, o.RUN_SPECIAL_MONTH, o.RUN_SPECIAL_DAY,
                                                 o.RUN_HOUR, o.RUN_MINUTE, 0, weekday, dateFormat, timeFormat,
                                                 false));
}

} // namespace

QString FormatRunTime(std::int32_t hour, std::int32_t minute, std::uint8_t timeFormat) {
    return QString::fromStdString(FormatTime(hour, minute, 0, timeFormat, false, TranslatedDayHalf));
}

// ScheduleName returns an empty string for a RUN_TYPE that is not a schedule type, and that case
// shows as "None".
QString ScheduleViewName(const SAutoRunOptions& options) {
    const QString name = ScheduleName(options.RUN_TYPE);
    return name.isEmpty() ? QCoreApplication::translate("ScheduleViewText", "None") : name;
}

// The run time line is built before the switch, but only the day, week and month cases use it. The
// special date carries its own time, and minutes have none. For example, EveryWeek with Monday and
// Friday in 24-hour format gives "Run Time: 09:05\r\n\r\nDays of the week:\r\nMonday, Friday".
QString ScheduleSettingsText(const SAutoRunOptions& o, std::uint8_t dateFormat, std::uint8_t timeFormat) {
    const QString runTime = QCoreApplication::translate("ScheduleViewText", "Run Time: %1")
                                .arg(FormatRunTime(o.RUN_HOUR, o.RUN_MINUTE, timeFormat));
    switch (o.RUN_TYPE) {
    case RunType::EveryDay:
        return runTime;
    case RunType::EveryWeek:
        return runTime + kGap + QCoreApplication::translate("ScheduleViewText", "Days of the week:") +
               kLineEnd + ChosenNames(o.DAYS_OF_WEEK, kWeekdays);
    case RunType::EveryMonth:
        return runTime + kGap + QCoreApplication::translate("ScheduleViewText", "Days of the month:") +
               kLineEnd + ChosenNames(o.DAYS_OF_MONTH, kOrdinals);
    case RunType::SpecialDate: {
        QString text = QCoreApplication::translate("ScheduleViewText", "Run Date and Time:") + kLineEnd +
                       SpecialDateTime(o, dateFormat, timeFormat);
        // A repeat line is added only for RUN_SPEND_DAYS above 0; 0 or a negative count leaves the
        // date and time alone.
        if (o.RUN_SPEND_DAYS > 0)
            text += kGap + QCoreApplication::translate("ScheduleViewText", "Run the task every %1 day(s)")
                               .arg(o.RUN_SPEND_DAYS);
        return text;
    }
    case RunType::Minutes:
        return QCoreApplication::translate("ScheduleViewText", "Minutes: %1 Minute(s)")
            .arg(o.RUN_SPEND_MINUTES);
    // Manual, and any value that is not a schedule type, show "None" with no settings.
    default:
        return QCoreApplication::translate("ScheduleViewText", "None");
    }
}
