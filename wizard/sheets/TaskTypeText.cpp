/*
 * Maps task type numbers onto their English texts, held in one table in type order, and hands a
 * text back either raw or translated in the context "TaskTypeText". A value failing IsTaskType
 * gives an empty result.
 */
#include "wizard/sheets/TaskTypeText.h"

#include "model/TaskCodes.h"

#include <array>

#include <QCoreApplication>

namespace {

// QT_TRANSLATE_NOOP only marks each string for the translation tools and yields the pointer
// unchanged. Entry type - 1 belongs to each type, so the order must follow TaskType's numbering.
constexpr std::array<const char*, 8> kTexts = {
    QT_TRANSLATE_NOOP("TaskTypeText", "Back up MySQL databases to SQL files"),
    QT_TRANSLATE_NOOP("TaskTypeText", "Back up MySQL databases to another server"),
    QT_TRANSLATE_NOOP("TaskTypeText", "Back up a MySQL database to another database"),
    QT_TRANSLATE_NOOP("TaskTypeText", "Export MySQL tables and views to CSV/XML/HTML/TEXT files"),
    QT_TRANSLATE_NOOP("TaskTypeText", "Execute SQL script"),
    QT_TRANSLATE_NOOP("TaskTypeText", "Restore MySQL databases from SQL files (.sql, .7z, .zip, .gz)"),
    QT_TRANSLATE_NOOP("TaskTypeText", "Restore MySQL databases from another server"),
    QT_TRANSLATE_NOOP("TaskTypeText", "Restore a MySQL database from another database"),
};

} // namespace

bool IsTaskType(int type) {
    return type >= TaskType::BackupToSqlFiles && type <= TaskType::Last;
}

std::string TaskTypeText(int type) {
    // For example, type 3 reads kTexts[2]. A value failing IsTaskType returns an empty string
    // before any indexing.
    return IsTaskType(type) ? kTexts[static_cast<std::size_t>(type - 1)] : std::string();
}

QString TaskTypeName(int type) {
    // Passes the same source text through the translator, which gives back the English text when
    // no translation is loaded.
    return IsTaskType(type)
               ? QCoreApplication::translate("TaskTypeText", kTexts[static_cast<std::size_t>(type - 1)])
               : QString();
}
