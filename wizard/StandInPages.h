#pragma once
// The pages of the task sheets that show only which page they are, each under its own name.

#include "wizard/CServerStandIn.h"
#include "wizard/CStandInPage.h"

// Wizard pages.
using CChooseDatabasesPage = CStandIn<200>;
using CSelectTablesPage = CStandIn<136>;
using CExportFilePage = CStandIn<134>;
using CSQLScriptPage = CStandIn<143>;
using CSourceDatabasePage = CStandIn<273>;
using CDestDatabasePage = CStandIn<274>;
using CChooseTablesPage = CStandIn<275>;
using CRestoreFilesPage = CStandIn<280>;

// Edit pages of the property sheet.
using CPageChooseDatabasesDlg = CStandIn<227>;
using CPageChooseTablesDlg = CStandIn<281>;
using CPageDestDatabaseDlg = CStandIn<282>;
using CPageExportFileDlg = CStandIn<230>;
using CPageMySQLServerDlg = CServerStandIn<226>;
using CPageRestoreFilesDlg = CStandIn<284>;
using CPageSelectTablesDlg = CStandIn<232>;
using CPageSourceDatabaseDlg = CStandIn<283>;
using CPageSQLScriptDlg = CStandIn<233>;

// View pages of the property sheet.
using CPageViewSQLScriptDlg = CStandIn<237>;
using CPageViewMySQLServerDlg = CServerStandIn<238>;
using CPageViewSelectTablesDlg = CStandIn<239>;
using CPageViewExportFileDlg = CStandIn<240>;
using CPageViewChooseDatabasesDlg = CStandIn<286>;
using CPageViewChooseTablesDlg = CStandIn<287>;
using CPageViewRestoreFilesDlg = CStandIn<288>;
