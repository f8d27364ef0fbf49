/*
 * Checks single option values and repairs a loaded SSystemOptions by resetting each refused value,
 * or refused pair, to the default of a fresh SSystemOptions. TakeLoadedOptions uses the three
 * check functions and adds range checks of its own for the log size and the date and time formats.
 */
#include "model/SystemOptionRules.h"

#include <algorithm>
#include <cctype>

namespace {

// These bits match the header's list, where Shift is 1. Shift is left out here because it alone
// does not qualify.
constexpr std::uint32_t kCtrl = 2;
constexpr std::uint32_t kAlt = 4;
constexpr std::uint32_t kLogo = 8;

} // namespace

bool HotKeyModifiersTaken(std::uint32_t modifiers) {
    return (modifiers & (kCtrl | kAlt | kLogo)) != 0;
}

bool BackupFolderTaken(const std::string& folder) {
    return folder.empty() || folder.front() == '/';
}

bool NoticeScriptUrlTaken(const std::string& url) {
    if (url.empty())
        return true;
    // Bytes at or below space, and DEL, are refused. The cast to unsigned char keeps high bytes
    // from comparing as negative.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; }))
        return false;
    const std::size_t colon = url.find("://");
    if (colon == std::string::npos)
        return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https")
        return false;
    const std::string rest = url.substr(colon + 3);
    std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    authority = authority.substr(authority.find('@') == std::string::npos ? 0 : authority.find('@') + 1);
    // With '[' but no ']', find gives npos, and npos + 1 wraps to 0, so the host is empty and the
    // address is refused.
    const std::string host =
        authority.substr(0, authority.starts_with('[') ? authority.find(']') + 1 : authority.find(':'));
    return !host.empty();
}

void TakeLoadedOptions(SSystemOptions& options) {
    const SSystemOptions defaults;
    // A zero key code passes with any modifiers. Example: a key with MODIFIERS 1 (Shift only) is
    // reset, together with its modifiers, to the defaults.
    if (options.VIRTUAL_KEY_CODE != 0 && !HotKeyModifiersTaken(options.MODIFIERS)) {
        options.VIRTUAL_KEY_CODE = defaults.VIRTUAL_KEY_CODE;
        options.MODIFIERS = defaults.MODIFIERS;
    }
    // LOG_SIZE 0 always passes. LOG_SIZE 1 passes only with LOG_MAX_SIZE between 1 and 100000. Any
    // value above 1 resets both fields.
    if (options.LOG_SIZE > 1 || (options.LOG_SIZE == 1 && (options.LOG_MAX_SIZE < kLogMaxSizeLeast ||
                                                           options.LOG_MAX_SIZE > kLogMaxSizeMost))) {
        options.LOG_SIZE = defaults.LOG_SIZE;
        options.LOG_MAX_SIZE = defaults.LOG_MAX_SIZE;
    }
    if (!BackupFolderTaken(options.BACKUP_FOLDER))
        options.BACKUP_FOLDER = defaults.BACKUP_FOLDER;
    if (!NoticeScriptUrlTaken(options.EMAIL_SCRIPT_URL))
        options.EMAIL_SCRIPT_URL = defaults.EMAIL_SCRIPT_URL;
    // The range runs from the enum's first to its last value, so a number no radio button shows
    // goes back to the default.
    if (options.DATE_FORMAT < DateFormat::MonthDayYear || options.DATE_FORMAT > DateFormat::YearMonthDay)
        options.DATE_FORMAT = defaults.DATE_FORMAT;
    if (options.TIME_FORMAT < TimeFormat::TwentyFourHours || options.TIME_FORMAT > TimeFormat::TwelveHours)
        options.TIME_FORMAT = defaults.TIME_FORMAT;
}
