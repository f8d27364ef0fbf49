#pragma once
// The texts of the schedule view page: the schedule's name and its settings (lines separated by
// "\r\n"), and the run time in the options' time format; translated in the context
// "ScheduleViewText".

#include "model/SAutoRunOptions.h"

#include <QString>

#include <cstdint>

// FormatTime without seconds, the words of the halves of the day translated: "09:05"
// (TwentyFourHours), "09:05 A.M" / "12:30 P.M" (TwelveHours), "" for any other format.
QString FormatRunTime(std::int32_t hour, std::int32_t minute, std::uint8_t timeFormat);

// "Manual", "Every Day", "Every Week", "Every Month", "Special Date", "Minutes"; "None" for a
// value that is not a schedule type.
QString ScheduleViewName(const SAutoRunOptions& options);

QString ScheduleSettingsText(const SAutoRunOptions& options, std::uint8_t dateFormat,
                             std::uint8_t timeFormat);
