#pragma once
// The checks and texts of the schedule settings dialogs.

#include "dialogs/FieldRefusal.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <variant>

namespace schedule_ids {
constexpr int kHour = 1050;
constexpr int kMinute = 1051;
constexpr int kMinutes = 1071;
constexpr int kCalendar = 1210;
constexpr int kDateText = 1211;
constexpr int kEveryDays = 1033;
} // namespace schedule_ids

// The interval edit: 1..99999 minutes (an empty text counts as 0, so it is refused too).
std::variant<int, FieldRefusal> ReadMinutesText(const QString& text);
// The repeat edit of the special date: its digits as a number, without a range test (an empty
// text gives 0). The edit takes at most kEveryDaysDigits digits, so the number always fits.
constexpr int kEveryDaysDigits = 9;
int ReadEveryDaysText(const QString& text);
// The run time as chosen in the two lists (-1: no selection): the message of the first list
// without a selection, or nothing when both have one.
std::optional<QString> CheckRunTime(int hourIndex, int minuteIndex);
// The message when no day is chosen, or nothing.
std::optional<QString> CheckDaysChosen(std::span<const std::uint8_t> flags, const QString& message);
// "1st", "2nd", "3rd", "4th" ... "21st", "22nd", "23rd", "24th" ... "31st".
QString DayOrdinal(int day);
// The control id of the check box of day 1..31 of the month.
int MonthDayControlId(int day);
