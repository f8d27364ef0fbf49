#pragma once
// The text of a line edit on the active page of a sheet.

#include "platform/ui/ControlId.h"
#include "platform/ui/PropertySheet.h"

#include <QLineEdit>

#include <string>

namespace wizardtest {

inline std::string Text(platform::ui::PropertySheet& sheet, int id) {
    return platform::ui::FindControl<QLineEdit>(sheet.GetActivePage(), id)->text().toStdString();
}

} // namespace wizardtest
