/*
 * The table of the six schedule types and the rules applied to a schedule before storing.
 * ScheduleTypes drives the page layout and the messages, KeepFieldsOf zeroes the fields of
 * unchosen types, and IsScheduleComplete is the test that Store passes through ScheduleToStore.
 * Texts are only marked here and translated by the callers in the "ScheduleTypes" context.
 */
#include "wizard/schedule/ScheduleTypes.h"

#include <algorithm>

#include <QtGlobal> // QT_TRANSLATE_NOOP: the texts are marked for translation, not translated here

namespace {

// Only the value 1 counts as chosen; any other non-zero flag does not.
bool AnyChosen(const auto& flags) {
    return std::any_of(flags.begin(), flags.end(), [](std::uint8_t f) { return f == 1; });
}

} // namespace

const std::array<ScheduleType, 6>& ScheduleTypes() {
    using namespace schedule_page_ids;
    // Built once on first call and returned by reference. Its order is the radio order, and
    // Manual's settingsId of 0 means it has no Settings button.
    static const std::array<ScheduleType, 6> types = {{
        {RunType::Manual, kManual, 0, QT_TRANSLATE_NOOP("ScheduleTypes", "Manual"),
         QT_TRANSLATE_NOOP("ScheduleTypes", "Please choose task scheduler options.")},
        {RunType::Minutes, kMinutes, kMinutesSettings, QT_TRANSLATE_NOOP("ScheduleTypes", "Minutes"),
         QT_TRANSLATE_NOOP("ScheduleTypes", "Please set the Minutes Settings.")},
        {RunType::EveryDay, kDay, kDaySettings, QT_TRANSLATE_NOOP("ScheduleTypes", "Every Day"),
         QT_TRANSLATE_NOOP("ScheduleTypes", "Please set the Every Day Settings.")},
        {RunType::EveryWeek, kWeek, kWeekSettings, QT_TRANSLATE_NOOP("ScheduleTypes", "Every Week"),
         QT_TRANSLATE_NOOP("ScheduleTypes", "Please set the Every Week Settings.")},
        {RunType::EveryMonth, kMonth, kMonthSettings, QT_TRANSLATE_NOOP("ScheduleTypes", "Every Month"),
         QT_TRANSLATE_NOOP("ScheduleTypes", "Please set the Every Month Settings.")},
        {RunType::SpecialDate, kSpecial, kSpecialSettings, QT_TRANSLATE_NOOP("ScheduleTypes", "Special Date"),
         QT_TRANSLATE_NOOP("ScheduleTypes", "Please set the Special Date Settings.")},
    }};
    return types;
}

const ScheduleType& ScheduleTypeOf(std::uint8_t runType) {
    for (const ScheduleType& type : ScheduleTypes())
        if (type.runType == runType)
            return type;
    // Unknown codes map to the first entry, Manual, so callers always get a valid reference.
    return ScheduleTypes().front();
}

void KeepFieldsOf(SAutoRunOptions& options, std::uint8_t runType) {
    // A range test on the RunType codes: every code from EveryDay through SpecialDate keeps hour
    // and minute. Minutes and Manual lose them.
    const bool clock = runType >= RunType::EveryDay && runType <= RunType::SpecialDate;
    if (!clock) {
        options.RUN_HOUR = 0;
        options.RUN_MINUTE = 0;
    }
    if (runType != RunType::EveryWeek)
        options.DAYS_OF_WEEK.fill(0);
    if (runType != RunType::EveryMonth)
        options.DAYS_OF_MONTH.fill(0);
    if (runType != RunType::SpecialDate) {
        options.RUN_SPECIAL_YEAR = 0;
        options.RUN_SPECIAL_MONTH = 0;
        options.RUN_SPECIAL_DAY = 0;
        options.RUN_SPEND_DAYS = 0;
    }
    if (runType != RunType::Minutes)
        options.RUN_SPEND_MINUTES = 0;
}

bool IsScheduleComplete(const SAutoRunOptions& o, std::uint8_t runType) {
    // Hour and minute are only tested for being non-negative here; their upper bounds are not
    // checked.
    const bool time = o.RUN_HOUR >= 0 && o.RUN_MINUTE >= 0;
    switch (runType) {
    case RunType::Minutes:
        // The interval must lie in 1 to 99999; for example, 0 and 100000 are both refused.
        return o.RUN_SPEND_MINUTES >= 1 && o.RUN_SPEND_MINUTES <= 99999;
    case RunType::EveryDay:
        return time;
    case RunType::EveryWeek:
        return time && AnyChosen(o.DAYS_OF_WEEK);
    case RunType::EveryMonth:
        return time && AnyChosen(o.DAYS_OF_MONTH);
    case RunType::SpecialDate:
        // Each date part must be positive. The day counter RUN_SPEND_DAYS is not tested, so 0
        // passes.
        return time && o.RUN_SPECIAL_YEAR > 0 && o.RUN_SPECIAL_MONTH > 0 && o.RUN_SPECIAL_DAY > 0;
    default:
        // Manual, and any unknown code, needs no settings and always passes.
        return true;
    }
}

// Takes the options by value, so the caller's copy is untouched when a schedule is refused.
std::optional<SAutoRunOptions> ScheduleToStore(SAutoRunOptions options, std::uint8_t runType) {
    if (!IsScheduleComplete(options, runType))
        return std::nullopt;
    options.RUN_TYPE = runType;
    // RUN_TYPE is set before pruning, so the stored record carries the checked type along with
    // only that type's fields.
    KeepFieldsOf(options, runType);
    return options;
}
