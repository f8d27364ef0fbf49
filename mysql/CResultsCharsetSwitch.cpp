/*
 * Binds the result charset switch and its restore to a CSessionChange.
 */
#include "mysql/CResultsCharsetSwitch.h"

#include "mysql/DumpCharset.h"

// The restore step keeps a reference to source, which must outlive the switch.
CResultsCharsetSwitch::CResultsCharsetSwitch(CSqlConnection& source, bool active, const std::string& charset)
    : CSessionChange(
          active, [&] { return SwitchResultsCharset(source, charset); },
          [&source] { return RestoreResultsCharset(source); }) {}
