/*
 * Turns a task's status, type and run-type codes into its row's translated texts; each function
 * stands alone, and a code it does not know gives "Unknown".
 */
#include "app/TaskRowTexts.h"

#include "model/TaskCodes.h"
#include "wizard/sheets/TaskTypeText.h"

#include <QCoreApplication>

QString TaskStatusText(std::uint8_t status, std::int32_t percentage) {
    switch (status) {
    case TaskStatus::Waiting:
        return QCoreApplication::translate("TaskRowTexts", "Waiting...");
    case TaskStatus::Stopped:
        return QCoreApplication::translate("TaskRowTexts", "Stopped");
    case TaskStatus::Running:
        // A percentage outside 1 to 100 gives plain "Running...": 37 gives "Running...37%", while
        // 0 or 150 gives "Running...".
        return percentage >= 1 && percentage <= 100
                   ? QCoreApplication::translate("TaskRowTexts", "Running...%1%").arg(percentage)
                   : QCoreApplication::translate("TaskRowTexts", "Running...");
    case TaskStatus::RunByService:
        return QCoreApplication::translate("TaskRowTexts", "Service...");
    default:
        return QCoreApplication::translate("TaskRowTexts", "Unknown");
    }
}

QString TaskTypeText(std::uint8_t type) {
    const QString name = TaskTypeName(type);
    // An empty name from TaskTypeName marks a value that is not a task type.
    return name.isEmpty() ? QCoreApplication::translate("TaskRowTexts", "Unknown") : name;
}

QString ScheduleText(std::uint8_t runType) {
    // QT_TRANSLATE_NOOP only marks these for extraction; the translate call below uses the same
    // context. The run-type code is the index, so the order must follow the codes.
    static const char* const kTexts[] = {
        QT_TRANSLATE_NOOP("TaskRowTexts", "Manual"),       QT_TRANSLATE_NOOP("TaskRowTexts", "Every Day"),
        QT_TRANSLATE_NOOP("TaskRowTexts", "Every Week"),   QT_TRANSLATE_NOOP("TaskRowTexts", "Every Month"),
        QT_TRANSLATE_NOOP("TaskRowTexts", "Special Date"), QT_TRANSLATE_NOOP("TaskRowTexts", "Minutes")};
    // The RunType::Last check keeps a larger code from indexing past the array.
    return runType <= RunType::Last ? QCoreApplication::translate("TaskRowTexts", kTexts[runType])
                                    : QCoreApplication::translate("TaskRowTexts", "Unknown");
}
