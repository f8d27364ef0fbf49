#pragma once
// The file a save picker's answer stands for: the name as typed, with the picker's default
// extension added when the typed file name has none.

#include <QString>

namespace platform::ui {

// `chosen` with "." and `extension` appended when its file name (what follows the last "/") has
// no "."; unchanged when it has one, when `extension` is empty or when nothing was chosen.
QString WithDefaultExtension(const QString& chosen, const QString& extension);

} // namespace platform::ui
