/*
 * Builds the CSessionChange pair: one SET saves the client character set in a user variable and
 * then makes it binary, and the restore sets it back from that variable.
 */
#include "mysql/CBinaryNamesSwitch.h"

CBinaryNamesSwitch::CBinaryNamesSwitch(CSqlConnection& source, bool active)
    : CSessionChange(
          active,
          [&source] {
              return source.Query("SET @dorvane_saved_client = @@SESSION.character_set_client, "
                                  "SESSION character_set_client = binary");
          },
          [&source] { return source.Query("SET SESSION character_set_client = @dorvane_saved_client"); }) {}
