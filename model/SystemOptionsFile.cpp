/*
 * Writes, serializes and reads the options file by handing DescribeElements to the data-file
 * frame. Save writes g_SystemOptions at the data folder's path after keeping any unread original
 * aside. Read decodes into a copy and installs it only on success.
 */
#include "model/SystemOptionsFile.h"

#include "model/DataFileFrame.h"
#include "model/DataFileNames.h"
#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "model/KeptDataFiles.h"
#include "model/SystemOptionsElements.h"

std::string SystemOptionsFilePath() {
    return SystemOptionsFileIn(DataFolderPath());
}

int SaveSystemOptions() {
    // When the unread original cannot be kept aside, 0 is returned before anything overwrites it.
    if (!KeepUnreadFileAside(SystemOptionsFilePath()))
        return 0;
    return WriteSystemOptionsFile(SystemOptionsFilePath(), GetSystemOptions());
}

int WriteSystemOptionsFile(const std::string& path, const SSystemOptions& options) {
    return SaveDataFile(path, kSystemOptionsFile,
                        [&](ElementWriter& writer) { DescribeElements(writer, options); });
}

std::string SystemOptionsFileBytes(const SSystemOptions& options) {
    // This is the same element list as WriteSystemOptionsFile, so these bytes equal the written
    // file for the same options.
    return DataFileBytes(kSystemOptionsFile,
                         [&](ElementWriter& writer) { DescribeElements(writer, options); });
}

int ReadSystemOptionsXml() {
    // Starting from the current options lets absent elements keep their values. The copy leaves
    // the global unchanged when loading fails.
    SSystemOptions options = GetSystemOptions();
    if (!LoadDataFile(SystemOptionsFilePath(), kSystemOptionsFile,
                      [&](ElementReader& reader) { DescribeElements(reader, options); }))
        return 0;
    SetSystemOptions(options);
    return 1;
}
