/*
 * Converts between control ids and object names of the form "id" followed by decimal digits.
 */
#include "platform/ui/ControlId.h"

namespace platform::ui {

QString ControlName(int id) {
    return QStringLiteral("id%1").arg(id);
}

int ControlIdOf(const QWidget& widget) {
    const QString name = widget.objectName();
    if (!name.startsWith(QLatin1String("id")))
        return 0;
    bool ok = false;
    const int id = name.mid(2).toInt(&ok);
    // Rebuilding the name rejects forms toInt accepts but ControlName never writes, such as
    // "id007" or "id+5"; zero and negative ids give 0.
    return ok && id > 0 && ControlName(id) == name ? id : 0;
}

} // namespace platform::ui
