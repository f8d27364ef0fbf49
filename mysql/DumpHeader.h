#pragma once
// The beginning and the end of every dump.

#include "model/CTaskItem.h"
#include "model/SBackupOptions.h"
#include "model/SMySQLServer.h"
#include "mysql/CDumpFile.h"
#include "mysql/CSqlConnection.h"
#include "platform/DateTime.h"

#include <string>

// The comment banner (product, the record's SERVER, the version text, the run time) and the
// statements that save the replaying connection's settings and set them as a dump needs them:
// character sets (ADD_SET_NAMES), time zone (timeZone not 0), unique and foreign-key checks,
// SQL mode, notes. SET NAMES names the dump's character set (DumpCharset.h) for the server of the
// version text; characterSet stands in only when the text names no version, and an empty one
// leaves the SET NAMES line out. One flush: to the file, or executed on the destination going on
// after a refused statement. 1 when the sink reported success, 0 otherwise or without a sink.
int DumpHeader(CSqlConnection* destination, CDumpFile* file, const SMySQLServer& server,
               const std::string& serverVersionText, const std::string& lineEnd,
               const platform::DateTime& runTime, int quote, int timeZone, const SBackupOptions& options,
               const std::string& characterSet, CTaskItem& task);

// The statements that restore what DumpHeader saved, under the same switches.
int DumpFooter(CSqlConnection* destination, CDumpFile* file, const std::string& lineEnd, int quote,
               int timeZone, const SBackupOptions& options, CTaskItem& task);
