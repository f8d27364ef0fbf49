/*
 * Wraps a LOCK TABLES statement in a CSessionChange.
 */
#include "mysql/CSourceTableLock.h"

CSourceTableLock::CSourceTableLock(CSqlConnection& source, bool active, const std::string& lockStatement)
    : CSessionChange(
          active,
          [&] {
              // The outcome is dropped, so an active lock always gets its UNLOCK.
              source.Query(lockStatement);
              return true;
          },
          [&source] { return source.Query("UNLOCK TABLES"); }) {}
