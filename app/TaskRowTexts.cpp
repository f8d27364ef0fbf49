#include "app/TaskRowTexts.h"

#include "model/TaskCodes.h"

std::string TaskStatusText(std::uint8_t status, std::int32_t percentage) {
    switch (status) {
    case TaskStatus::Waiting:
        return "Waiting...";
    case TaskStatus::Stopped:
        return "Stop";
    case TaskStatus::Running:
        return percentage >= 1 && percentage <= 100 ? "Running..." + std::to_string(percentage) + "%"
                                                    : "Running...";
    case TaskStatus::RunByService:
        return "Service...";
    default:
        return "Unknown";
    }
}

std::string TaskTypeText(std::uint8_t type) {
    static const char* const kTexts[] = {"Back up to the SQL files",    "Back up to another server",
                                         "Back up to another database", "Export to CSV/XML/HTML/TEXT files",
                                         "Execute SQL script",          "Restore from the SQL and GZIP files",
                                         "Restore from another server", "Restore from another database"};
    return type >= TaskType::BackupToSqlFiles && type <= TaskType::Last ? kTexts[type - 1] : "Unknown";
}

std::string ScheduleText(std::uint8_t runType) {
    static const char* const kTexts[] = {"Manual",      "Every Day",    "Every Week",
                                         "Every Month", "Special Date", "Minutes"};
    return runType <= RunType::Last ? kTexts[runType] : "Unknown";
}
