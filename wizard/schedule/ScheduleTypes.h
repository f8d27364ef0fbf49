#pragma once
// The schedule types as the schedule pages offer them (radio button, "Settings..." button and the
// message of an incomplete schedule), which fields of SAutoRunOptions belong to each type, and the
// test a schedule passes before a page stores it.

#include "model/SAutoRunOptions.h"

#include <array>
#include <cstdint>
#include <optional>

// Control ids of the schedule pages: the radio button of each type and its "Settings..." button.
namespace schedule_page_ids {
constexpr int kManual = 1036, kMinutes = 1064, kDay = 1018, kWeek = 1019, kMonth = 1020, kSpecial = 1021;
constexpr int kMinutesSettings = 1194, kDaySettings = 1195, kWeekSettings = 1196, kMonthSettings = 1197,
              kSpecialSettings = 1198;
} // namespace schedule_page_ids

struct ScheduleType {
    std::uint8_t runType;
    int radioId;
    int settingsId; // 0: the type has no settings
    // radioText and refusal are English sources of the translation context "ScheduleTypes".
    const char* radioText;
    const char* refusal; // shown when the schedule of the type is incomplete
};

// The six types in the order of their radio buttons: Manual, Minutes, Every Day, Every Week,
// Every Month, Special Date.
const std::array<ScheduleType, 6>& ScheduleTypes();
// The type of this RUN_TYPE; Manual for a value that is not a schedule type.
const ScheduleType& ScheduleTypeOf(std::uint8_t runType);

// Sets every field that does not belong to `runType` to 0 (for Manual: every field, the minutes
// too). RUN_TYPE itself is left as it is.
void KeepFieldsOf(SAutoRunOptions& options, std::uint8_t runType);

// Whether the schedule is complete for `runType`: minutes 1 to 99999; a run time not negative;
// at least one weekday or day of the month (a flag of exactly 1); a special date with year,
// month and day above 0. Manual is always complete.
bool IsScheduleComplete(const SAutoRunOptions& options, std::uint8_t runType);

// The schedule a page stores for the chosen type: RUN_TYPE set, the other types' fields 0; none
// when it is incomplete.
std::optional<SAutoRunOptions> ScheduleToStore(SAutoRunOptions options, std::uint8_t runType);
