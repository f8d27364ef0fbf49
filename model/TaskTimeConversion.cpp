/*
 * Converts between the task time fields and the platform date-time value, part by part. Only the
 * date-time to task time direction fills DAY_OF_WEEK; the other ignores it.
 */
#include "model/TaskTimeConversion.h"

platform::DateTime TaskTimeToDateTime(const STaskTime& time) {
    return platform::DateTime::FromParts(time.YEAR, time.MONTH, time.DAY, time.HOUR, time.MINUTE,
                                         time.SECOND);
}

STaskTime DateTimeToTaskTime(const platform::DateTime& time) {
    STaskTime result;
    result.YEAR = time.Year();
    result.MONTH = time.Month();
    result.DAY = time.Day();
    result.HOUR = time.Hour();
    result.MINUTE = time.Minute();
    result.SECOND = time.Second();
    result.DAY_OF_WEEK = time.DayOfWeek();
    return result;
}
