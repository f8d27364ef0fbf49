#pragma once
// The checks and conversions of the options pages.

#include "dialogs/FieldRefusal.h"
#include "model/SSystemOptions.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace system_options_ids {
// "General"
constexpr int kUsername = 1009, kPassword = 1010, kHotKey = 1127, kRunByStart = 1103, kDisableShutdown = 1325,
              kDisplayPercentage = 1517, kGeneralReset = 1133;
constexpr int kDateFormat1 = 1128, kDateFormat2 = 1129, kDateFormat3 = 1130, kTimeFormat1 = 1131,
              kTimeFormat2 = 1132;
// "Backup and Log"
constexpr int kBackupFolder = 1323, kBrowseFolder = 1324, kUnlimitedSize = 1349, kMaximumSize = 1350,
              kMaximumSizeEdit = 1326, kMaximumSizeNote = 1351, kBackupLogReset = 1322;
// "Work for"
constexpr int kOnlyForMe = 1507, kAllUsers = 1508, kWorkForReset = 1509, kAllUsersRunBy = 1510;
// "Email Notice Script"
constexpr int kScriptUrl = 1530, kViewExample = 1531, kEmailReset = 1536;
} // namespace system_options_ids

// The maximum size of all task logs in KB: the leading digits of the edit, 1..100000.
std::variant<std::int32_t, FieldRefusal> ReadLogMaxSize(const QString& text);

// The hot key of the General page, as HOTKEYF_* modifier bits (platform/desktop/VirtualKey.h):
// refused without Ctrl, Alt or the logo key, since a bare or shifted key would be taken from every
// other program on the desktop.
std::optional<FieldRefusal> RefuseHotKeyModifiers(std::uint32_t modifiers);

// The default backup folder: empty (the "Data/" folder of the program's data folder) or a full
// path; a relative one is refused.
std::optional<FieldRefusal> RefuseBackupFolder(const QString& folder);

// The notice script address: empty (no notices) or an http or https address with a host.
std::optional<FieldRefusal> RefuseNoticeScriptUrl(const QString& url);

// The PASSWORD the options keep after the General page was left: empty without a user name;
// the stored value when nothing was typed; else the salted hash of the typed text.
std::string StoredLoginPassword(const std::string& username, const std::string& typed,
                                const std::string& stored);

// The options' date format of the checked radio (kDateFormat1, 2 or 3: MonthDayYear, DayMonthYear,
// YearMonthDay; MonthDayYear when none), and the radio of a stored format (kDateFormat1 for an
// unknown one); the same for the time formats (TwentyFourHours, TwelveHours).
std::uint8_t DateFormatOfRadio(int checkedId);
int RadioOfDateFormat(std::uint8_t format);
std::uint8_t TimeFormatOfRadio(int checkedId);
int RadioOfTimeFormat(std::uint8_t format);

// The options of "&Reset to default" on the General page, applied to `options`.
void ResetGeneralOptions(SSystemOptions& options);

// "Only for me (" + the name + ")".
QString OnlyForMeText(const QString& userName);
// The name of the user running the program.
QString CurrentUserName();
