/*
 * Checks and converts the values of the options pages. Each refusal carries its message and the id
 * of the control it concerns, and the acceptance tests themselves come from the model. The radio
 * ids are mapped to and from the stored formats. The General reset and the current user's name
 * also live here.
 */
#include "dialogs/SystemOptionsRules.h"

#include "dialogs/NumberText.h"
#include "model/LoginPasswordHash.h"
#include "model/SystemOptionRules.h"

#include <QCoreApplication>

#include <pwd.h>
#include <unistd.h>

using namespace system_options_ids;

std::variant<std::int32_t, FieldRefusal> ReadLogMaxSize(const QString& text) {
    constexpr long long kMaximum = kLogMaxSizeMost;
    const long long value = LeadingDigitsValue(text, kMaximum);
    // The bounds are the model constants kLogMaxSizeLeast and kLogMaxSizeMost. LeadingDigitsValue
    // takes the same most as its cap, so a value that passes fits the int32 cast.
    if (value < kLogMaxSizeLeast || value > kMaximum)
        return FieldRefusal{QCoreApplication::translate(
                                "SystemOptionsRules", "Please enter the maximum size between 1 and 100000."),
                            kMaximumSizeEdit};
    return static_cast<std::int32_t>(value);
}

std::optional<FieldRefusal> RefuseHotKeyModifiers(std::uint32_t modifiers) {
    if (HotKeyModifiersTaken(modifiers))
        return std::nullopt;
    return FieldRefusal{QCoreApplication::translate("SystemOptionsRules",
                                                    "The hot key needs Ctrl, Alt or Super with its key "
                                                    "(for example Ctrl+Alt+M): a key alone would no longer "
                                                    "reach any other program."),
                        kHotKey};
}

std::optional<FieldRefusal> RefuseBackupFolder(const QString& folder) {
    if (BackupFolderTaken(folder.toStdString()))
        return std::nullopt;
    return FieldRefusal{QCoreApplication::translate("SystemOptionsRules",
                                                    "Please enter the default folder as a full path, "
                                                    "starting with \"/\"."),
                        kBackupFolder};
}

std::optional<FieldRefusal> RefuseNoticeScriptUrl(const QString& url) {
    if (NoticeScriptUrlTaken(url.toStdString()))
        return std::nullopt;
    return FieldRefusal{QCoreApplication::translate("SystemOptionsRules",
                                                    "Please enter an address starting with http:// or "
                                                    "https://, or leave the URL empty for no notices."),
                        kScriptUrl};
}

std::string StoredLoginPassword(const std::string& username, const std::string& typed,
                                const std::string& stored) {
    // For example, with no user name the result is empty whatever was typed. With a user name and
    // nothing typed, the stored value is kept. Typed text is hashed anew.
    if (username.empty())
        return {};
    if (typed.empty())
        return stored;
    return HashLoginPassword(typed);
}

std::uint8_t DateFormatOfRadio(int checkedId) {
    // Any id other than kDateFormat2 or kDateFormat3, including -1 when nothing is checked, gives
    // MonthDayYear.
    if (checkedId == kDateFormat2)
        return DateFormat::DayMonthYear;
    return checkedId == kDateFormat3 ? DateFormat::YearMonthDay : DateFormat::MonthDayYear;
}

int RadioOfDateFormat(std::uint8_t format) {
    if (format == DateFormat::DayMonthYear)
        return kDateFormat2;
    return format == DateFormat::YearMonthDay ? kDateFormat3 : kDateFormat1;
}

std::uint8_t TimeFormatOfRadio(int checkedId) {
    return checkedId == kTimeFormat2 ? TimeFormat::TwelveHours : TimeFormat::TwentyFourHours;
}

int RadioOfTimeFormat(std::uint8_t format) {
    return format == TimeFormat::TwelveHours ? kTimeFormat2 : kTimeFormat1;
}

// Only these fields change; every other field of `options` is left as it was.
void ResetGeneralOptions(SSystemOptions& options) {
    options.USERNAME.clear();
    options.PASSWORD.clear();
    options.RUN_BY_START = 0;
    options.DISABLE_SHUTDOWN = 0;
    options.DISPLAY_TASK_PERCENTAGE = 0;
    options.VIRTUAL_KEY_CODE = 0x4D;
    options.MODIFIERS = 6;
    options.DATE_FORMAT = DateFormat::MonthDayYear;
    options.TIME_FORMAT = TimeFormat::TwentyFourHours;
}

QString OnlyForMeText(const QString& userName) {
    return QCoreApplication::translate("SystemOptionsRules", "Only for me (%1)").arg(userName);
}

QString CurrentUserName() {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[1024];
    // The reentrant lookup places the entry's strings in `buffer`. If the lookup fails, for
    // example because the data does not fit in 1024 bytes or the uid has no entry, the USER
    // variable is used instead, which gives an empty name when unset.
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return qEnvironmentVariable("USER");
}
