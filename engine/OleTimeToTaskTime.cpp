/*
 * Overwrites the caller's task time and returns it, so calls can be chained.
 */
#include "engine/RunSupport.h"

#include "model/TaskTimeConversion.h"

STaskTime& OleTimeToTaskTime(STaskTime& taskTime, const platform::DateTime& time) {
    taskTime = DateTimeToTaskTime(time);
    return taskTime;
}
