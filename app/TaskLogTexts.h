#pragma once
// The texts of the task log viewer: a line's time, its shown text, its export line, a log file's
// chooser entry.

#include "model/SSystemOptions.h"
#include "model/STaskLogItem.h"
#include "model/STaskLogListItem.h"

#include <QString>

#include <string>
#include <vector>

// The line's date and time in the options' formats, with seconds.
std::string LogLineTimeText(const STaskLogItem& line, const SSystemOptions& options);
// The time of a log file's first line, as the chooser lists it.
std::string LogFileTimeText(const STaskLogListItem& entry, const SSystemOptions& options);
// The line's text as the viewer shows it: whole up to 2,000 characters, else its first 2,000 and
// "…"; of a longer text it decodes only a little more than it shows.
QString LogLineShownText(const std::string& information);
// "[" time "]\t" then "General Info\t" (Information), "Warning Info\t" (Warning) or "Error Info\t"
// (any other), the text, "\r\n".
std::string LogExportLine(const STaskLogItem& line, const SSystemOptions& options);
// Every line's export line in order.
std::string LogExportText(const std::vector<STaskLogItem>& lines, const SSystemOptions& options);
