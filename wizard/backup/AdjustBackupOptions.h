#pragma once
// The dump switches a server of an older version cannot honour, switched off.

#include "model/SBackupOptions.h"

#include <cstdint>

// Switches off (never on) the switches of `options` that a server of `serverVersion` (the client
// library's number, 40100 for 4.1.0) cannot honour for a task of `taskType`.
void AdjustBackupOptionsForVersion(SBackupOptions& options, std::uint8_t taskType,
                                   std::uint32_t serverVersion);
