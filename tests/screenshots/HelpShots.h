#pragma once
// The help window on a few of the program's topics, read from the build tree's help folder.

#include "SaveShot.h"

namespace screenshots {

bool SaveHelpShots(const SaveShot& save);

} // namespace screenshots
