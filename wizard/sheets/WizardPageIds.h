#pragma once
// The template ids of the task sheets' pages: what a page's OnWizardNext returns to jump to it, and
// what FindPageIndex looks for.

namespace page_id {

// The new-task wizard.
constexpr int kWelcome = 204;
constexpr int kTaskName = 132;
constexpr int kServer = 133;
constexpr int kExportFile = 134;
constexpr int kSchedule = 135;
constexpr int kSelectTables = 136;
constexpr int kSqlScript = 143;
constexpr int kChooseDatabases = 200;
constexpr int kSummary = 211;
constexpr int kBackupFile = 224;
constexpr int kSourceDatabase = 273;
constexpr int kDestDatabase = 274;
constexpr int kChooseTables = 275;
constexpr int kRestoreFiles = 280;
constexpr int kCompression = 293;
constexpr int kBuffer = 295;

// The task property sheet, edit pages.
constexpr int kEditTaskType = 225;
constexpr int kEditServer = 226;
constexpr int kEditChooseDatabases = 227;
constexpr int kEditBackupFile = 228;
constexpr int kEditSchedule = 229;
constexpr int kEditExportFile = 230;
constexpr int kEditSelectTables = 232;
constexpr int kEditSqlScript = 233;
constexpr int kEditChooseTables = 281;
constexpr int kEditDestDatabase = 282;
constexpr int kEditSourceDatabase = 283;
constexpr int kEditRestoreFiles = 284;
constexpr int kEditCompression = 294;
constexpr int kEditBuffer = 297;

// The task property sheet, view pages.
constexpr int kViewSqlScript = 237;
constexpr int kViewServer = 238;
constexpr int kViewSelectTables = 239;
constexpr int kViewExportFile = 240;
constexpr int kViewBackupFile = 241;
constexpr int kViewSchedule = 242;
constexpr int kViewChooseDatabases = 286;
constexpr int kViewChooseTables = 287;
constexpr int kViewRestoreFiles = 288;
constexpr int kViewCompression = 298;
constexpr int kViewBuffer = 299;

} // namespace page_id
