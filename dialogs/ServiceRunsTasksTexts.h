#pragma once
// What the windows say of the tasks of all users: every member of the service's group changes
// them, and only the service runs them, as its own account (engine/SharedTaskListEdit.h).

#include <QString>

// Why the desktop program started on the tasks of all users runs none of them, and how the service
// starts.
QString SharedTasksStartText();
// The refusal of Run Now, Start and Start All on those tasks.
QString SharedTasksRunRefusedText();
// The Work For page, when "all users" is chosen.
QString SharedTasksWorkForText();
