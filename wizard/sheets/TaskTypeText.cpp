#include "wizard/sheets/TaskTypeText.h"

#include "model/TaskCodes.h"

#include <array>

namespace {

constexpr std::array<const char*, 8> kTexts = {
    "Back up MySQL databases to the SQL files",
    "Back up MySQL databases to another server",
    "Back up a MySQL database to another database",
    "Export MySQL tables and views to CSV/XML/HTML/TEXT files",
    "Execute MySQL script",
    "Restore MySQL databases from the SQL and ZIP files",
    "Restore MySQL databases from another server",
    "Restore a MySQL database from another database",
};

} // namespace

bool IsTaskType(int type) {
    return type >= TaskType::BackupToSqlFiles && type <= TaskType::Last;
}

std::string TaskTypeText(int type) {
    return IsTaskType(type) ? kTexts[static_cast<std::size_t>(type - 1)] : std::string();
}
