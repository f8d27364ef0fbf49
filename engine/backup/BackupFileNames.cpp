#include "engine/backup/BackupFileNames.h"

#include "engine/CleanFileName.h"
#include "model/DefaultBackupFileNameFormat.h"
#include "model/TaskCodes.h"
#include "platform/FitFileName.h"
#include "platform/FormatText.h"
#include "platform/TrustedPath.h"

#include <algorithm>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::string FileNameDate(const platform::DateTime& t) {
    return FormatText("%d-%02d-%02d", t.Year(), t.Month(), t.Day());
}
std::string FileNameTime(const platform::DateTime& t) {
    return FormatText("%02d-%02d-%02d", t.Hour(), t.Minute(), t.Second());
}
// A stretch of a backup file's name: a macro's value or a stretch of the format's own text. When
// the name is too long, a stretch gives up the end of its stem at a whole character and keeps its
// ending (the one separator that ends a stretch of text, so that the value after it stays apart);
// the first date and the first time stay whole, so that every run keeps a name of its own.
struct SNamePart {
    std::string stem;
    std::string ending;
    std::string_view macro; // the macro it replaces, "" for the format's own text
    bool whole = false;
};
struct SMacro {
    std::string_view name;
    std::vector<SNamePart> parts;
};

SNamePart ValuePart(std::string_view macro, std::string value) {
    return {std::move(value), "", macro};
}
SNamePart TextPart(std::string text) {
    std::string ending;
    if (!text.empty() && std::string_view("_-. ").find(text.back()) != std::string_view::npos) {
        ending = text.back();
        text.pop_back();
    }
    return {std::move(text), std::move(ending), ""};
}

// The text split into its own stretches and the parts of the macros in it, read once from left to
// right: a value is put in as it is and never read for macros itself (a table named "%DATE%" stays
// "%DATE%").
std::vector<SNamePart> SplitAtMacros(const std::string& format, const std::vector<SMacro>& macros) {
    std::vector<SNamePart> parts;
    std::string text;
    for (std::size_t at = 0; at < format.size();) {
        const auto macro = std::find_if(macros.begin(), macros.end(), [&](const SMacro& m) {
            return format.compare(at, m.name.size(), m.name) == 0;
        });
        if (format[at] == '%' && macro != macros.end()) {
            if (!text.empty())
                parts.push_back(TextPart(std::exchange(text, {})));
            parts.insert(parts.end(), macro->parts.begin(), macro->parts.end());
            at += macro->name.size();
        } else {
            text += format[at++];
        }
    }
    if (!text.empty())
        parts.push_back(TextPart(std::move(text)));
    return parts;
}

// The name with every part cut to at most `longest` bytes (none at 0), the whole ones as they are.
std::string JoinParts(const std::vector<SNamePart>& parts, std::size_t longest) {
    std::string name;
    for (const SNamePart& part : parts)
        if (part.whole)
            name += part.stem + part.ending;
        else if (longest > 0)
            name += platform::FitFileName(part.stem, part.ending, longest);
    return name;
}

std::string SubFolderName(const platform::DateTime& t) {
    return FormatText("%02d-%02d-%02d_%02d-%02d-%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                      t.Second());
}

} // namespace

std::string BackupFolder(const SBackupOptions& options) {
    std::string folder = options.DIRECTORY;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string PrepareBackupFolder(const SBackupOptions& options, const platform::DateTime& runTime,
                                std::string& subFolder) {
    if (options.NEW_SUB_DIR == 1)
        subFolder = SubFolderName(runTime) + "/";
    std::string refusedLink;
    const int folder = platform::OpenTrustedFolder(BackupFolder(options) + subFolder, refusedLink, true);
    if (folder >= 0)
        ::close(folder);
    return refusedLink;
}

std::string NumberedBackupFileName(const std::string& name, int number) {
    const auto extensionAt = [&name](std::size_t end) {
        const std::size_t dot = end == 0 ? std::string::npos : name.rfind('.', end - 1);
        return dot == std::string::npos || dot == 0 ? end : dot;
    };
    std::size_t ending = extensionAt(name.size());
    const std::string last = name.substr(ending);
    if (last == ".gz" || last == ".7z" || last == ".zip") {
        const std::size_t before = extensionAt(ending);
        const std::string dump = name.substr(before, ending - before);
        if (dump == ".sql" || dump == ".php")
            ending = before;
    }
    return platform::FitFileName(std::string_view(name).substr(0, ending),
                                 "_" + std::to_string(number) + name.substr(ending));
}

std::string BuildBackupFileName(const SBackupOptions& options, const std::string& subFolder,
                                const std::string& taskName, const SMySQLServer& server,
                                const std::string& database, const std::string& table,
                                const platform::DateTime& runTime, const std::string& suffix,
                                unsigned number) {
    if (options.BACKUP_TYPE == BackupType::OneFixedFile)
        return options.BACKUP_FILE + suffix;
    const std::string extension = (number == 0 ? std::string() : "_" + std::to_string(number)) +
                                  (options.FILE_TYPE == BackupFileType::Php ? ".php" : ".sql") + suffix;
    std::string format = CleanFileName(options.FILE_NAME_FORMAT);
    if (format.empty())
        format = DefaultBackupFileNameFormat(options.FILE_MODE);
    const std::vector<SMacro> times = {{"%DATE%", {ValuePart("%DATE%", FileNameDate(runTime))}},
                                       {"%TIME%", {ValuePart("%TIME%", FileNameTime(runTime))}}};
    std::vector<SMacro> macros = {{"%HOST%", {ValuePart("%HOST%", CleanFileName(server.SERVER))}},
                                  {"%DATABASE%", {ValuePart("%DATABASE%", CleanFileName(database))}},
                                  {"%TABLE%", {ValuePart("%TABLE%", CleanFileName(table))}}};
    macros.insert(macros.end(), times.begin(), times.end());
    // The macros a task name holds are replaced as well; the names the server gives are put in as
    // they are.
    macros.push_back({"%TASKNAME%", SplitAtMacros(CleanFileName(taskName), macros)});
    std::vector<SNamePart> parts = SplitAtMacros(format, macros);
    for (std::string_view time : {"%DATE%", "%TIME%"}) {
        const auto first = std::find_if(parts.begin(), parts.end(),
                                        [&](const SNamePart& part) { return part.macro == time; });
        if (first != parts.end())
            first->whole = true;
    }

    // A name too long for a file name gives up the ends of its longest parts (the values and the
    // format's own text) first, each at a whole character, never the date and the time that tell the
    // runs apart; room is kept for the ending a compression adds and for the number the file takes
    // when its name is taken, which would otherwise cut the end of the name.
    const std::size_t limit = platform::kMaxFileNameBytes - kCompressionEndingRoom - kClaimNumberRoom;
    std::size_t low = 0, high = 0;
    for (const SNamePart& part : parts)
        high = std::max(high, part.stem.size() + part.ending.size());
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (JoinParts(parts, middle).size() + extension.size() <= limit)
            low = middle;
        else
            high = middle - 1;
    }
    return BackupFolder(options) + subFolder + platform::FitFileName(JoinParts(parts, low), extension, limit);
}

SBackupHistoryInfo MakeBackupHistoryInfo(const platform::DateTime& runTime,
                                         std::vector<std::string>& fileList, const SBackupOptions& options,
                                         const std::string& subFolder) {
    SBackupHistoryInfo entry;
    entry.BACKUP_YEAR = runTime.Year();
    entry.BACKUP_MONTH = runTime.Month();
    entry.BACKUP_DAY = runTime.Day();
    entry.BACKUP_HOUR = runTime.Hour();
    entry.BACKUP_MINUTE = runTime.Minute();
    entry.BACKUP_SECOND = runTime.Second();
    entry.BACKUP_FILES = std::move(fileList);
    fileList.clear();
    entry.SUM_BACKUP_FILES = static_cast<std::int32_t>(entry.BACKUP_FILES.size());
    entry.BACKUP_TYPE = options.BACKUP_TYPE;
    entry.FILE_TYPE = options.FILE_TYPE;
    entry.IS_REMOVED = 0;
    if (!subFolder.empty())
        entry.SUB_DIRECTORY = BackupFolder(options) + subFolder.substr(0, subFolder.size() - 1);
    return entry;
}
