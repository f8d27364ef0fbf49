/*
 * Checks a command line of "--name value" pairs against one table of option rules. Each rule names
 * the kinds of run that take the option, and whether it is a choice, a bounded whole number or
 * free text. ParseCommandLine walks the pairs once, checking each value and storing it either in
 * the options map (once per name) or in a list (repeatable). CheckOptionsOfKind runs later, after
 * the kind of run is known, and uses the same table to refuse options that kind does not take.
 */
#include "cli/CommandLine.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

// Used for options that every kind of run accepts.
constexpr unsigned kEveryRun = kBackupRun | kCopyRun | kExportRun | kRestoreRun;
// The upper bound of --insert-rows and --buffer-size.
constexpr std::int64_t kMaxInt32 = std::numeric_limits<std::int32_t>::max();

// One option: its name, the kinds of run that take it, and its values: one of the choices ("a|b"),
// a whole number from min to max (when min <= max), or else any text.
struct SOptionRule {
    std::string_view name;
    unsigned kinds;
    bool repeatable = false;
    std::string_view choices = {};
    std::int64_t min = 0;
    std::int64_t max = -1;
};

// Rules that leave min at 0 and max at -1 have min > max, so their value gets no number check.
const SOptionRule kRules[] = {
    {"type", kEveryRun, false, "backup|copy|export|restore"},
    {"host", kEveryRun},
    {"port", kEveryRun, false, {}, 1, 65535},
    {"user", kEveryRun},
    {"data-folder", kEveryRun},
    {"database", kBackupRun | kCopyRun, true},
    {"table", kExportRun, true},
    {"restore", kRestoreRun, true},
    {"directory", kBackupRun | kExportRun},
    {"file-mode", kBackupRun, false, "1|2|3"},
    {"format", kBackupRun},
    {"compression", kBackupRun, false, "none|gzip|7z|zip"},
    {"level", kBackupRun, false, {}, 1, 9},
    {"dest-host", kCopyRun},
    {"dest-port", kCopyRun, false, {}, 1, 65535},
    {"dest-user", kCopyRun},
    {"dest-database", kCopyRun},
    {"insert-rows", kCopyRun, false, {}, 1, kMaxInt32},
    {"file-type", kExportRun, false, "csv|xml|html|text"},
    {"column-names", kExportRun, false, "0|1"},
    {"buffer-mode", kRestoreRun, false, "0|1|2"},
    {"buffer-size", kRestoreRun, false, {}, 1, kMaxInt32},
};

const SOptionRule* FindRule(std::string_view name) {
    for (const SOptionRule& rule : kRules)
        if (rule.name == name)
            return &rule;
    return nullptr;
}

// This runs before the rule lookup. Any name containing "pass" or "pwd", known or not, gets the
// password message instead of "unknown option".
bool IsPasswordName(std::string_view name) {
    return name.find("pass") != std::string_view::npos || name.find("pwd") != std::string_view::npos;
}

// Example: for choices "1|2|3" and value "2", the piece "1" fails and choices become "2|3", so the
// next piece matches.
bool IsChoice(std::string_view choices, std::string_view value) {
    while (!choices.empty()) {
        const std::size_t bar = choices.find('|');
        if (choices.substr(0, bar) == value)
            return true;
        // When the last piece has no bar, the loop ends on an empty view.
        choices = bar == std::string_view::npos ? std::string_view() : choices.substr(bar + 1);
    }
    return false;
}

bool IsNumberIn(std::string_view value, std::int64_t min, std::int64_t max) {
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // from_chars rejects a leading '+', spaces and values that overflow int64, and the end check
    // refuses trailing text such as "9x". A value of "08" reads as 8.
    return !value.empty() && error == std::errc() && end == value.data() + value.size() && number >= min &&
           number <= max;
}

// The problem with the value of the option, or empty.
std::string CheckValue(const SOptionRule& rule, const std::string& value) {
    const std::string option = "--" + std::string(rule.name);
    if (!rule.choices.empty() && !IsChoice(rule.choices, value))
        return option + " takes " + std::string(rule.choices) + ", not \"" + value + "\"";
    // Example: --level "10" parses but is above 9, so it is refused with the range.
    if (rule.min <= rule.max && !IsNumberIn(value, rule.min, rule.max))
        return option + " takes a whole number from " + std::to_string(rule.min) + " to " +
               std::to_string(rule.max) + ", not \"" + value + "\"";
    return "";
}

} // namespace

bool AsksForUsage(int argc, char** argv) {
    // Only name positions are looked at. In "--format -h", the -h is a value and does not ask for
    // usage.
    for (int i = 1; i < argc; i += 2)
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h")
            return true;
    return false;
}

std::string ParseCommandLine(int argc, char** argv, Options& options, Lists& lists) {
    for (int i = 1; i < argc; i += 2) {
        const std::string_view argument = argv[i];
        // An odd count of arguments leaves the last name without a value, which is caught below.
        if (!argument.starts_with("--"))
            return "options come in pairs: --name value (\"" + std::string(argument) + "\" is not a name)";
        const std::string name(argument.substr(2));
        if (IsPasswordName(name))
            return "passwords are never given on the command line: DORVANE_PASSWORD, DORVANE_DEST_PASSWORD "
                   "and DORVANE_ARCHIVE_PASSWORD hold them";
        const SOptionRule* rule = FindRule(name);
        if (!rule)
            return "unknown option --" + name;
        // On any early return, options and lists keep the pairs read so far.
        if (i + 1 >= argc)
            return "--" + name + " needs a value";
        const std::string value = argv[i + 1];
        if (const std::string problem = CheckValue(*rule, value); !problem.empty())
            return problem;
        // Repeatable options may appear any number of times. For the others, emplace fails on a
        // name already stored.
        if (rule->repeatable)
            lists[name].push_back(value);
        else if (!options.emplace(name, value).second)
            return "--" + name + " is given twice";
    }
    return "";
}

std::string CheckOptionsOfKind(const Options& options, const Lists& lists, RunKind kind,
                               const std::string& noun) {
    for (const SOptionRule& rule : kRules) {
        const std::string name(rule.name);
        // An empty list counts as not given. at() is reached only after count() has found the
        // name.
        const bool given = options.count(name) || (lists.count(name) && !lists.at(name).empty());
        // Example: --level with a copy gives kBackupRun & kCopyRun = 0, so the message is "a copy
        // takes no --level".
        if (given && !(rule.kinds & kind))
            return noun + " takes no --" + name;
    }
    return "";
}
