#include "engine/RunSupport.h"

STaskTime& OleTimeToTaskTime(STaskTime& taskTime, const platform::DateTime& time) {
    taskTime = STaskTime();
    if (!time.IsValid()) {
        taskTime = {-1, -1, -1, -1, -1, -1, -1};
        return taskTime;
    }
    taskTime.YEAR = time.Year();
    taskTime.MONTH = time.Month();
    taskTime.DAY = time.Day();
    taskTime.HOUR = time.Hour();
    taskTime.MINUTE = time.Minute();
    taskTime.SECOND = time.Second();
    taskTime.DAY_OF_WEEK = time.DayOfWeek();
    return taskTime;
}
