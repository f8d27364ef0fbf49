#pragma once
// Conversions between a task time and the civil date-time value.

#include "model/STaskTime.h"
#include "platform/DateTime.h"

// The date-time the fields name; invalid when they do not name a real date and time.
platform::DateTime TaskTimeToDateTime(const STaskTime& time);
// The fields of a date-time, day of the week included; -1 in every field when it is invalid.
STaskTime DateTimeToTaskTime(const platform::DateTime& time);
