#pragma once
// The server pages of the wizard and of the property sheets as the tests drive them: tasks with
// servers, typing into the page's fields and the field that has the focus.

#include "support/ui/wizard/SheetsAtPage.h"
#include "support/ui/wizard/WizardTestSupport.h"

#include "model/CTaskItem.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/PropertySheet.h"

#include <QComboBox>
#include <QString>

#include <cstdint>

namespace wizardtest {

inline SMySQLServer Server(const char* host, std::uint32_t port, const char* database = "") {
    SMySQLServer server;
    server.SERVER = host;
    server.PORT = port;
    server.USERNAME = "backup";
    server.PASSWORD = "secret";
    server.DATABASE = database;
    return server;
}

inline CTaskItem TaskWith(int type, const SMySQLServer& source, const SMySQLServer& destination) {
    CTaskItem task = NewTask(type, "Servers");
    task.SetSourceMySQLServer(source);
    task.SetDestMySQLServer(destination);
    return task;
}

inline QWidget* Page(platform::ui::PropertySheet& sheet) {
    return sheet.GetActivePage();
}

inline void Type(platform::ui::PropertySheet& sheet, int id, const QString& text) {
    if (auto* box = platform::ui::FindControl<QComboBox>(Page(sheet), id)) {
        box->setEditText(text);
        return;
    }
    TypeInto(sheet, id, text);
}

// The id of the control that has the focus on the sheet's page.
inline int FocusedId(platform::ui::PropertySheet& sheet) {
    QWidget* focus = sheet.focusWidget();
    while (focus && platform::ui::ControlIdOf(*focus) == 0)
        focus = focus->parentWidget();
    return focus ? platform::ui::ControlIdOf(*focus) : 0;
}

class ServerPagesTest : public TaskSheetTest {};

} // namespace wizardtest
