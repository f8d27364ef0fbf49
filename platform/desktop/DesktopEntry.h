#pragma once
// Desktop entry files (".desktop"): the text of an application entry.

#include <QString>

namespace platform::ui {

// One argument of an Exec line: as it is when it needs no quotes, else in double quotes with
// '"', '`', '$' and '\' escaped; '%' is doubled either way. The result is also escaped for the
// file's string value (every '\' doubled).
QString DesktopExecArgument(const QString& argument);

// An application entry that starts `program` with no arguments.
QString ApplicationDesktopEntry(const QString& name, const QString& comment, const QString& program,
                                const QString& icon);

} // namespace platform::ui
