#pragma once
// The pages of the task sheets that show only which page they are, each under its own name.

#include "wizard/CChooseDatabasesPage.h"
#include "wizard/CChooseTablesPage.h"
#include "wizard/CExportFilePage.h"
#include "wizard/CPageChooseDatabasesDlg.h"
#include "wizard/CPageChooseTablesDlg.h"
#include "wizard/CPageExportFileDlg.h"
#include "wizard/CPageRestoreFilesDlg.h"
#include "wizard/CPageSQLScriptDlg.h"
#include "wizard/CPageSelectTablesDlg.h"
#include "wizard/CPageViewChooseDatabasesDlg.h"
#include "wizard/CPageViewChooseTablesDlg.h"
#include "wizard/CPageViewExportFileDlg.h"
#include "wizard/CPageViewRestoreFilesDlg.h"
#include "wizard/CPageViewSQLScriptDlg.h"
#include "wizard/CPageViewSelectTablesDlg.h"
#include "wizard/CRestoreFilesPage.h"
#include "wizard/CSQLScriptPage.h"
#include "wizard/CSelectTablesPage.h"
#include "wizard/CServerStandIn.h"
#include "wizard/CStandInPage.h"

// Wizard pages.
using CSourceDatabasePage = CStandIn<273>;
using CDestDatabasePage = CStandIn<274>;

// Edit pages of the property sheet.
using CPageDestDatabaseDlg = CStandIn<282>;
using CPageMySQLServerDlg = CServerStandIn<226>;
using CPageSourceDatabaseDlg = CStandIn<283>;

// View pages of the property sheet.
using CPageViewMySQLServerDlg = CServerStandIn<238>;
