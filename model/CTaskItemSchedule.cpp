// The due test and the next-run computation of a task.

#include "model/CTaskItem.h"
#include "model/TaskCodes.h"
#include "model/TaskTimeConversion.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cstdint>
#include <optional>

using platform::DateTime;
using platform::DateTimeSpan;

namespace {

// How far ahead the next run is looked for, in days.
constexpr int kEveryDaySearch = 1;
constexpr int kEveryWeekSearch = 7;
constexpr int kEveryMonthSearch = 100;

DateTimeSpan Days(std::int64_t days) {
    return DateTimeSpan::FromParts(days, 0, 0, 0);
}

bool IsSet(std::uint8_t flag) {
    return flag == 1;
}

// Types 1 to 4 run at RUN_HOUR:RUN_MINUTE; a time of day that does not exist never comes.
bool HasRunTime(const SAutoRunOptions& options) {
    return options.RUN_HOUR >= 0 && options.RUN_HOUR <= 23 && options.RUN_MINUTE >= 0 &&
           options.RUN_MINUTE <= 59;
}

DateTimeSpan RunTimeOfDay(const SAutoRunOptions& options) {
    return DateTimeSpan::FromParts(0, options.RUN_HOUR, options.RUN_MINUTE, 0);
}

bool IsRunMinute(const DateTime& now, const SAutoRunOptions& options) {
    return now.Hour() == options.RUN_HOUR && now.Minute() == options.RUN_MINUTE;
}

// Today's run time has not passed yet; its very minute counts as not passed.
bool IsRunTimeAhead(const DateTime& now, const SAutoRunOptions& options) {
    return now.Hour() < options.RUN_HOUR ||
           (now.Hour() == options.RUN_HOUR && now.Minute() <= options.RUN_MINUTE);
}

bool IsSameMinute(const DateTime& now, const STaskTime& time) {
    return now.Year() == time.YEAR && now.Month() == time.MONTH && now.Day() == time.DAY &&
           now.Hour() == time.HOUR && now.Minute() == time.MINUTE;
}

// The special date at 00:00:00; invalid when its fields name no real date.
DateTime SpecialDate(const SAutoRunOptions& options) {
    return DateTime::FromParts(options.RUN_SPECIAL_YEAR, options.RUN_SPECIAL_MONTH, options.RUN_SPECIAL_DAY);
}

bool IsSpecialRunDay(const DateTime& day, const SAutoRunOptions& options) {
    const DateTime special = SpecialDate(options);
    if (!special.IsValid() || options.RUN_SPEND_DAYS < 0)
        return false;
    const DateTime date = day.DateOnly();
    if (date == special)
        return true;
    if (date < special || options.RUN_SPEND_DAYS == 0)
        return false;
    return (date - special).WholeDays() % options.RUN_SPEND_DAYS == 0;
}

// Whether the schedule of types EveryDay to SpecialDate has a run on the given day.
bool IsRunDay(const DateTime& day, const SAutoRunOptions& options) {
    switch (options.RUN_TYPE) {
    case RunType::EveryDay:
        return true;
    case RunType::EveryWeek:
        return IsSet(options.DAYS_OF_WEEK[day.DayOfWeek() - 1]);
    case RunType::EveryMonth:
        return IsSet(options.DAYS_OF_MONTH[day.Day() - 1]);
    case RunType::SpecialDate:
        return IsSpecialRunDay(day, options);
    default:
        return false;
    }
}

// The minute of a task time as a date-time; invalid when not set.
DateTime MinuteOf(const STaskTime& time) {
    STaskTime minute = time;
    minute.SECOND = 0;
    return TaskTimeToDateTime(minute);
}

// Whether the task time was read from the clock in this process, with its running minute.
bool IsRead(const STaskTime& time, const STaskTimeMinute& read) {
    return time.YEAR > 0 && read.time == time;
}

// The running minute of a task time: the one read with it in this process, else its local time
// counted as a reading made from a local time alone counts it (platform/Clock.h); none when unset.
std::optional<std::int64_t> RunningMinuteOf(const STaskTime& time, const STaskTimeMinute& read) {
    if (IsRead(time, read))
        return read.minute;
    const DateTime minute = MinuteOf(time);
    if (time.YEAR <= 0 || !minute.IsValid())
        return std::nullopt;
    return platform::Clock::Reading::At(minute).minute;
}

// Minutes: due on every whole multiple of the interval of real minutes after the thread's start
// minute. An interval of 0 or less is never due.
bool IsMinutesDue(std::int64_t now, std::optional<std::int64_t> startup, std::int32_t interval) {
    if (interval <= 0 || !startup)
        return false;
    const std::int64_t minutes = now - *startup;
    return minutes >= 1 && minutes % interval == 0;
}

// Types EveryDay to SpecialDate: due in the run minute of a run day, and in the first minute after
// a gap of the local time for a run minute the gap skipped. Never in a repeated minute: its first
// pass was the one due.
bool IsTimeOfDayDue(const platform::Clock::Reading& now, const SAutoRunOptions& options) {
    if (now.repeatedMinute)
        return false;
    const DateTime minute = now.now - DateTimeSpan(now.now.Second());
    for (int back = std::max(now.skippedMinutes, 0); back >= 0; --back) {
        const DateTime local = minute - DateTimeSpan::FromParts(0, 0, back, 0);
        if (local.IsValid() && IsRunDay(local, options) && IsRunMinute(local, options))
            return true;
    }
    return false;
}

// The task time of a run; none (all 0) when the run lies beyond the calendar.
STaskTime RunAt(const DateTime& time) {
    return time.IsValid() ? DateTimeToTaskTime(time) : STaskTime();
}

// EveryDay, EveryWeek and EveryMonth: the first run day from today on, within the given number of days; today
// only while its run time is ahead.
std::optional<DateTime> NextFlaggedRunDay(const DateTime& now, const SAutoRunOptions& options,
                                          int searchDays) {
    const DateTime today = now.DateOnly();
    for (int k = IsRunTimeAhead(now, options) ? 0 : 1; k <= searchDays; ++k) {
        const DateTime day = today + Days(k);
        if (!day.IsValid())
            break;
        if (IsRunDay(day, options))
            return day;
    }
    return std::nullopt;
}

// Special Date: the special date while it is ahead, then every RUN_SPEND_DAYS days after it.
// The next multiple is computed directly, so a long interval costs nothing.
std::optional<DateTime> NextSpecialRunDay(const DateTime& now, const SAutoRunOptions& options) {
    const DateTime special = SpecialDate(options);
    if (!special.IsValid() || options.RUN_SPEND_DAYS < 0)
        return std::nullopt;
    const DateTime today = now.DateOnly();
    const bool todayOpen = IsRunTimeAhead(now, options);
    if (today < special || (today == special && todayOpen))
        return special;
    if (options.RUN_SPEND_DAYS == 0)
        return std::nullopt;
    const std::int64_t interval = options.RUN_SPEND_DAYS;
    std::int64_t ahead = (interval - (today - special).WholeDays() % interval) % interval;
    if (ahead == 0 && !todayOpen)
        ahead = interval;
    return today + Days(ahead);
}

std::optional<DateTime> NextRunDay(const DateTime& now, const SAutoRunOptions& options) {
    switch (options.RUN_TYPE) {
    case RunType::EveryDay:
        return NextFlaggedRunDay(now, options, kEveryDaySearch);
    case RunType::EveryWeek:
        return NextFlaggedRunDay(now, options, kEveryWeekSearch);
    case RunType::EveryMonth:
        return NextFlaggedRunDay(now, options, kEveryMonthSearch);
    default:
        return NextSpecialRunDay(now, options);
    }
}

} // namespace

void CTaskItem::SetStartupTime(const platform::Clock::Reading& reading) {
    auto lock = Lock();
    STARTUP_TIME = DateTimeToTaskTime(reading.now);
    m_StartupMinute = STaskTimeMinute{STARTUP_TIME, reading.minute};
}

void CTaskItem::SetLastRunTime(const platform::Clock::Reading& reading) {
    auto lock = Lock();
    LAST_RUN_TIME = DateTimeToTaskTime(reading.now);
    m_LastRunMinute = STaskTimeMinute{LAST_RUN_TIME, reading.minute};
    CountTaskEdit();
}

bool CTaskItem::IsTimeToRun() const {
    return IsTimeToRun(platform::Clock::Read());
}

bool CTaskItem::IsTimeToRun(const platform::Clock::Reading& now) const {
    auto lock = Lock();
    switch (TASK_STATUS) {
    case TaskStatus::Waiting:
        break;
    case TaskStatus::Stopped:
        return IsSet(RUN_NOW);
    default:
        return false;
    }
    if (IsSet(RUN_NOW))
        return true;

    const SAutoRunOptions& options = AUTO_RUN_OPTIONS;
    if (options.RUN_TYPE == RunType::Manual || !now.now.IsValid())
        return false;

    switch (options.RUN_TYPE) {
    case RunType::EveryDay:
    case RunType::EveryWeek:
    case RunType::EveryMonth:
    case RunType::SpecialDate:
        // Once in a minute of the local time, also when the clock was set back over the run.
        return !IsSameMinute(now.now, LAST_RUN_TIME) && IsTimeOfDayDue(now, options);
    case RunType::Minutes: {
        // Once in a minute of real time; a last run read in an earlier process by its local time.
        const bool ranThisMinute = IsRead(LAST_RUN_TIME, m_LastRunMinute)
                                       ? m_LastRunMinute.minute == now.minute
                                       : IsSameMinute(now.now, LAST_RUN_TIME);
        return !ranThisMinute && IsMinutesDue(now.minute, RunningMinuteOf(STARTUP_TIME, m_StartupMinute),
                                              options.RUN_SPEND_MINUTES);
    }
    default:
        return false;
    }
}

void CTaskItem::CalcNextRunTime() {
    auto lock = Lock();
    const SAutoRunOptions& options = AUTO_RUN_OPTIONS;
    switch (options.RUN_TYPE) {
    case RunType::Manual:
        NEXT_RUN_TIME = STaskTime();
        return;
    case RunType::Minutes: {
        // One interval after the later of the last run and the thread's start, later in real
        // minutes where both were read in this process.
        const DateTime start = MinuteOf(STARTUP_TIME);
        const DateTime last = MinuteOf(LAST_RUN_TIME);
        const bool bothRead = IsRead(STARTUP_TIME, m_StartupMinute) && IsRead(LAST_RUN_TIME, m_LastRunMinute);
        const bool fromLast = start.IsValid() && last.IsValid() &&
                              (bothRead ? m_LastRunMinute.minute > m_StartupMinute.minute : last > start);
        if ((fromLast ? LAST_RUN_TIME : STARTUP_TIME).YEAR <= 0)
            return;
        const std::int32_t interval = options.RUN_SPEND_MINUTES;
        const DateTime base = fromLast ? last : start;
        NEXT_RUN_TIME = interval > 0 && base.IsValid()
                            ? RunAt(base + DateTimeSpan::FromParts(0, 0, interval, 0))
                            : STaskTime();
        return;
    }
    case RunType::EveryDay:
    case RunType::EveryWeek:
    case RunType::EveryMonth:
    case RunType::SpecialDate:
        break;
    default:
        return;
    }

    DateTime now = platform::Clock::Now();
    if (!now.IsValid())
        return;
    // The run minute counts as ahead until the task has run in it: after the run, the next one is
    // looked for from the next minute on.
    if (IsSameMinute(now, LAST_RUN_TIME))
        now = now - DateTimeSpan(now.Second()) + DateTimeSpan::FromParts(0, 0, 1, 0);
    const std::optional<DateTime> day = HasRunTime(options) ? NextRunDay(now, options) : std::nullopt;
    NEXT_RUN_TIME = day ? RunAt(*day + RunTimeOfDay(options)) : STaskTime();
}
