#pragma once
// The options file of the data folder (model/DataFileNames.h): g_SystemOptions in the data-file frame, root
// VANTOREL_DVN_SYSTEM_OPTIONS, one element per field in the record's order. LoadSystemOptions,
// which also takes the older layout, is in legacy/LoadDataFiles.h.

#include "model/SSystemOptions.h"

#include <string>

// SystemOptionsFileIn(DataFolderPath()).
std::string SystemOptionsFilePath();

// Writes g_SystemOptions; 1 when written, 0 when not (the old file then stays as it was). A file that
// failed to load in this run has its original kept aside first (model/KeptDataFiles.h); 0
// when that copy cannot be kept.
int SaveSystemOptions();

// Writes options as an options file at path (replaced whole); 1 when written, 0 when not.
int WriteSystemOptionsFile(const std::string& path, const SSystemOptions& options);

// The bytes WriteSystemOptionsFile writes for options.
std::string SystemOptionsFileBytes(const SSystemOptions& options);

// Reads the file into g_SystemOptions: every element present sets its field, a missing one keeps
// the field's current value. 1 when read; 0 when the file cannot be read or decoded, and then
// g_SystemOptions is unchanged.
int ReadSystemOptionsXml();
