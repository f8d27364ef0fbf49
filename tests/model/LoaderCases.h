/*
 * Builds one LoaderCase for each data-file loader: system options, server list, backup history,
 * task log list, task log and task list. Each case carries its DataFileKind and its path. The
 * options and server-list cases load into global state. The others load into a container held by a
 * shared_ptr that both the load and state lambdas capture, so every copy of a case keeps that
 * container alive after AllLoaderCases returns. Sentinel values differ from the valid file's
 * content, so a load that wrote anything changes the state text.
 */
#pragma once
// Every data-file loader of the model, each with a valid file of non-default content, a known
// state of the memory it loads into, and that memory as text: the damaged-file and fuzz tests feed
// broken variants of the valid file to each and check that a failed load changed nothing.

#include "model/BackupHistoryFile.h"
#include "model/DataFileKinds.h"
#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "model/HistoryElements.h"
#include "model/ServerElements.h"
#include "model/ServerListFile.h"
#include "model/SystemOptionsElements.h"
#include "model/SystemOptionsFile.h"
#include "model/TaskCodes.h"
#include "model/TaskElements.h"
#include "model/TaskListFileFormat.h"
#include "model/TaskLogElements.h"
#include "model/TaskLogFiles.h"
#include "support/DataFiles.h"
#include "support/SampleTask.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One loader under test. The lambdas carry all the state they need, so a case can be copied and
// run in any order after saveValid has written its file.
struct LoaderCase {
    std::string name;
    DataFileKind kind;
    std::string path;
    std::function<void()> saveValid;   // writes the valid file at path
    std::function<void()> setSentinel; // puts the loader's target into a known state
    // Returns the loader's int result, as the loader reports it.
    std::function<int()> load;
    std::function<std::string()> state; // the loader's target as text
};

// The cases for the data folder DataFolderPath() (set by the caller).
inline std::vector<LoaderCase> AllLoaderCases() {
    using testsupport::ElementsText;
    std::vector<LoaderCase> cases;
    // The folder is read once, here. The history, log and task-list paths are fixed from it, so a
    // later change of the data folder does not move these cases.
    const std::string folder = DataFolderPath();

    // Lambdas capture the sample by value, so each keeps its own copy of the sample's servers,
    // history and log list.
    auto sample = testsupport::SampleTask("sample");

    // The valid options carry non-default values, and USERNAME holds &, < and >. The sentinel sets
    // only PASSWORD, so a load that touches any field shows in the ElementsText of
    // GetSystemOptions.
    cases.push_back({"options", kSystemOptionsFile, SystemOptionsFilePath(),
                     [] {
                         SSystemOptions o;
                         o.USERNAME = "u & <v>";
                         o.TIP_INDEX = 42;
                         o.BACKUP_FOLDER = "/b/";
                         SetSystemOptions(o);
                         SaveSystemOptions();
                     },
                     [] {
                         SSystemOptions o;
                         o.PASSWORD = "sentinel";
                         SetSystemOptions(o);
                     },
                     [] { return ReadSystemOptionsXml(); }, [] { return ElementsText(GetSystemOptions()); }});

    // The valid list holds the sample's source and destination servers. The sentinel is a single
    // server named "sentinel", so a failed load must leave exactly that one entry.
    cases.push_back({"server list", kServerListFile, ServerListFilePath(),
                     [sample] {
                         g_ServerList = {sample.SOURCE_MYSQL_SERVER, sample.DEST_MYSQL_SERVER};
                         SaveServerList();
                     },
                     [] {
                         SMySQLServer s;
                         s.CONNECTION_NAME = "sentinel";
                         g_ServerList = {s};
                     },
                     [] { return ReadServerListXml(); }, [] { return ElementsText(g_ServerList); }});

    // load fills this record and state reads it. setSentinel first puts a small known value into
    // it, including one default entry.
    auto history = std::make_shared<SBackupHistory>();
    cases.push_back({"history", kBackupHistoryFile, folder + "History/sample.his",
                     [sample] { SaveBackupHistory("sample.his", sample.m_History); },
                     [history] {
                         *history = {7, {SBackupHistoryInfo{}}};
                     },
                     [history] { return LoadBackupHistory("sample.his", *history); },
                     [history] { return ElementsText(*history); }});

    auto logList = std::make_shared<std::vector<STaskLogListItem>>();
    // A second entry copies the first under another file name, so the list holds more than one
    // item. list.front() needs the sample's log list to be non-empty.
    cases.push_back({"log list", kTaskLogListFile, folder + "Logs/sample.log.list",
                     [sample] {
                         std::vector<STaskLogListItem> list = sample.m_LogList;
                         list.push_back(list.front());
                         list.back().FILE_NAME = "second.log";
                         SaveTaskLogList("sample.log.list", list);
                     },
                     [logList] { *logList = {STaskLogListItem{"sentinel.log"}}; },
                     [logList] { return LoadTaskLogList("sample.log.list", *logList); },
                     [logList] { return ElementsText(*logList); }});

    auto lines = std::make_shared<std::vector<STaskLogItem>>();
    // The two lines carry XML-special characters and leading and trailing spaces in their text.
    // entry only receives what WriteTaskLogFile reports and is not read afterwards.
    cases.push_back({"task log", kTaskLogFile, folder + "Logs/sample.log",
                     [] {
                         STaskLogListItem entry;
                         WriteTaskLogFile(
                             "sample.log",
                             {STaskLogItem{LogType::Information, 2025, 1, 2, 3, 4, 5, 6, "first <line>"},
                              STaskLogItem{LogType::Error, 2025, 1, 2, 3, 4, 6, 6, " error & more "}},
                             entry);
                     },
                     [lines] {
                         *lines = {STaskLogItem{LogType::Warning, 1, 1, 1, 1, 1, 1, 1, "sentinel"}};
                     },
                     [lines] { return ReadTaskLogFile("sample.log", *lines); },
                     [lines] { return ElementsText(*lines); }});

    // The task-list reader takes the full path and returns a bool, which load maps to 1 or 0.
    auto tasks = std::make_shared<std::vector<CTaskItem>>();
    cases.push_back(
        {"task list", kTaskListFile, folder + "tasks_pro.tsk",
         [folder, sample] {
             WriteTaskListFile(folder + "tasks_pro.tsk", {sample, testsupport::SampleTask("other")});
         },
         [tasks] {
             // The sentinel is one default task whose only changed field is its name.
             tasks->assign(1, CTaskItem());
             (*tasks)[0].TASK_NAME = "sentinel";
         },
         [folder, tasks] { return ReadTaskListFile(folder + "tasks_pro.tsk", *tasks) ? 1 : 0; },
         [tasks] { return ElementsText(*tasks); }});
    return cases;
}
