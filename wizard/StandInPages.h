#pragma once
// The pages of the task sheets that show only which page they are, each under its own name.

#include "wizard/CChooseDatabasesPage.h"
#include "wizard/CChooseTablesPage.h"
#include "wizard/CPageChooseDatabasesDlg.h"
#include "wizard/CPageChooseTablesDlg.h"
#include "wizard/CPageViewChooseDatabasesDlg.h"
#include "wizard/CPageViewChooseTablesDlg.h"
#include "wizard/CServerStandIn.h"
#include "wizard/CStandInPage.h"

// Wizard pages.
using CSelectTablesPage = CStandIn<136>;
using CExportFilePage = CStandIn<134>;
using CSQLScriptPage = CStandIn<143>;
using CSourceDatabasePage = CStandIn<273>;
using CDestDatabasePage = CStandIn<274>;
using CRestoreFilesPage = CStandIn<280>;

// Edit pages of the property sheet.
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
using CPageViewRestoreFilesDlg = CStandIn<288>;
