/*
 * Turns the texts and choices of the schedule dialogs into values or refusal messages, and builds
 * the day labels and check box ids of the month page. None of the functions keeps state, and the
 * number reads go through LeadingDigitsValue with a cap.
 */
#include "dialogs/ScheduleSettingsChecks.h"

#include "dialogs/NumberText.h"

#include <QCoreApplication>

#include <algorithm>

std::variant<int, FieldRefusal> ReadMinutesText(const QString& text) {
    constexpr long long kMaximum = 99999;
    const long long value = LeadingDigitsValue(text, kMaximum);
    // A value that passes is at most 99999, so the cast below cannot overflow.
    if (value < 1 || value > kMaximum)
        return FieldRefusal{QCoreApplication::translate("ScheduleSettingsChecks",
                                                        "Please enter a number between 1 and 99999."),
                            schedule_ids::kMinutes};
    return static_cast<int>(value);
}

int ReadEveryDaysText(const QString& text) {
    return static_cast<int>(LeadingDigitsValue(text.left(kEveryDaysDigits), 999999999));
}

std::optional<QString> CheckRunTime(int hourIndex, int minuteIndex) {
    if (hourIndex < 0)
        return QCoreApplication::translate("ScheduleSettingsChecks",
                                           "Please choose the hour of the run time.");
    if (minuteIndex < 0)
        return QCoreApplication::translate("ScheduleSettingsChecks",
                                           "Please choose the minute of the run time.");
    return std::nullopt;
}

std::optional<QString> CheckDaysChosen(std::span<const std::uint8_t> flags, const QString& message) {
    // Only a flag of exactly 1 counts as chosen; any other value, or an empty span, gives the
    // message.
    if (std::any_of(flags.begin(), flags.end(), [](std::uint8_t flag) { return flag == 1; }))
        return std::nullopt;
    return message;
}

QString DayOrdinal(int day) {
    const int lastDigit = day % 10;
    // The teen test is true for 10..19, so 11, 12 and 13 give "th", while 21 gives "21st" and 22
    // gives "22nd".
    const bool teen = day / 10 == 1;
    const char* suffix = teen             ? "th"
                         : lastDigit == 1 ? "st"
                         : lastDigit == 2 ? "nd"
                         : lastDigit == 3 ? "rd"
                                          : "th";
    return QString::number(day) + QLatin1String(suffix);
}

// The ids do not run in one sequence: 1 and 2 give 1202 and 1203, 3..5 give 1207..1209, 6..16 give
// 1710..1720, and 17..31 give 1225..1239.
int MonthDayControlId(int day) {
    if (day == 1 || day == 2)
        return 1201 + day;
    if (day <= 5)
        return 1204 + day;
    if (day <= 16)
        return 1704 + day;
    return 1208 + day;
}
