/*
 * Appends a default extension to a picked file name that has none.
 */
#include "platform/ui/DefaultExtension.h"

namespace platform::ui {

QString WithDefaultExtension(const QString& chosen, const QString& extension) {
    // With no "/" lastIndexOf gives -1 and mid(0) the whole text; "dir/backup" with "sql" becomes
    // "dir/backup.sql".
    const QString name = chosen.mid(chosen.lastIndexOf(u'/') + 1);
    if (name.isEmpty() || extension.isEmpty() || name.contains(u'.'))
        return chosen;
    return chosen + u'.' + extension;
}

} // namespace platform::ui
