#include "model/SharedSettingsEdit.h"

#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "model/ServerListFile.h"
#include "model/SystemOptionRules.h"
#include "model/SystemOptionsFile.h"

#include <mutex>

namespace {

// A file as this program last read or wrote it, and what memory held then.
struct SettingNote {
    DataFileAsRead file;
    std::string held;
};

struct Setting {
    SettingNote* note;
    std::string (*path)();
    std::string (*held)(); // what memory holds, in the file's bytes
    int (*save)();
    int (*read)(); // memory takes the file
};

std::mutex g_NotesLock;
bool g_Edited = false;     // guarded by g_NotesLock
SettingNote g_OptionsNote; // guarded by g_NotesLock
SettingNote g_ServersNote; // guarded by g_NotesLock

std::string HeldOptions() {
    SSystemOptions options = GetSystemOptions();
    options.WORK_FOR_USER = 0;
    return SystemOptionsFileBytes(options);
}

std::string HeldServers() {
    return ServerListFileBytes(g_ServerList);
}

// The options of the file, taken as the start takes them; the Work For choice stays the folder's
// in use.
int ReadOptions() {
    const std::int32_t workFor = GetSystemOptions().WORK_FOR_USER;
    if (ReadSystemOptionsXml() != 1)
        return 0;
    SSystemOptions options = GetSystemOptions();
    TakeLoadedOptions(options);
    options.WORK_FOR_USER = workFor;
    SetSystemOptions(options);
    return 1;
}

Setting Of(SharedSetting setting) {
    if (setting == SharedSetting::Options)
        return {&g_OptionsNote, SystemOptionsFilePath, HeldOptions, SaveSystemOptions, ReadOptions};
    return {&g_ServersNote, ServerListFilePath, HeldServers, SaveServerList, ReadServerListXml};
}

void Note(const Setting& setting, DataFileAsRead file) {
    setting.note->file = std::move(file);
    setting.note->held = setting.held();
}

// Memory takes the file as it is now; the bytes are read first, so a change made between the two
// reads is refused at the next save rather than written over.
void TakeUp(const Setting& setting) {
    DataFileAsRead now = DataFileNow(setting.path());
    if (now.state == DataFileAsRead::State::Bytes && setting.read() == 1)
        Note(setting, std::move(now));
}

} // namespace

SharedSettingsFiles ReadSharedSettingsFiles() {
    return {DataFileNow(SystemOptionsFilePath()), DataFileNow(ServerListFilePath())};
}

void BeginSharedSettingsEdit(const SharedSettingsFiles& readAs) {
    std::lock_guard lock(g_NotesLock);
    g_Edited = true;
    Note(Of(SharedSetting::Options), readAs.options);
    Note(Of(SharedSetting::Servers), readAs.servers);
}

void EndSharedSettingsEdit() {
    std::lock_guard lock(g_NotesLock);
    g_Edited = false;
    g_OptionsNote = {};
    g_ServersNote = {};
}

SharedFileSaveResult SaveSharedSetting(SharedSetting which) {
    std::lock_guard lock(g_NotesLock);
    const Setting setting = Of(which);
    SharedFileSaveResult result;
    if (!g_Edited) {
        result.outcome = setting.save() != 0 ? SharedFileSave::Saved : SharedFileSave::NotWritten;
        return result;
    }
    if (setting.held() == setting.note->held) {
        result.outcome = SharedFileSave::Saved;
        return result;
    }
    result = SaveOverWhatWasRead(DataFolderPath(), setting.path(), setting.note->file,
                                 [&setting] { return setting.save() != 0; });
    if (result.outcome == SharedFileSave::Saved)
        setting.note->held = setting.held();
    else if (result.outcome == SharedFileSave::ChangedElsewhere ||
             result.outcome == SharedFileSave::FolderHeld)
        TakeUp(setting);
    return result;
}
