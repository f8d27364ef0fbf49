#pragma once
// The pages of the task sheets that show only which page they are, each under its own name.

#include "wizard/CExportFilePage.h"
#include "wizard/CPageExportFileDlg.h"
#include "wizard/CPageRestoreFilesDlg.h"
#include "wizard/CPageSQLScriptDlg.h"
#include "wizard/CPageSelectTablesDlg.h"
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
using CChooseDatabasesPage = CStandIn<200>;
using CBackupFilePage = CStandIn<224>;
using CAutoRunOptionsPage = CStandIn<135>;
using CSourceDatabasePage = CStandIn<273>;
using CDestDatabasePage = CStandIn<274>;
using CChooseTablesPage = CStandIn<275>;
using CCompressionOptionsPage = CStandIn<293>;
using CBufferOptionsPage = CStandIn<295>;

// Edit pages of the property sheet.
using CPageAutoRunOptionsDlg = CStandIn<229>;
using CPageBackupFileDlg = CStandIn<228>;
using CPageChooseDatabasesDlg = CStandIn<227>;
using CPageChooseTablesDlg = CStandIn<281>;
using CPageDestDatabaseDlg = CStandIn<282>;
using CPageMySQLServerDlg = CServerStandIn<226>;
using CPageSourceDatabaseDlg = CStandIn<283>;
using CPageCompressionOptionsDlg = CStandIn<294>;
using CPageBufferOptionsDlg = CStandIn<297>;

// View pages of the property sheet.
using CPageViewMySQLServerDlg = CServerStandIn<238>;
using CPageViewBackupFileDlg = CStandIn<241>;
using CPageViewAutoRunOptionsDlg = CStandIn<242>;
using CPageViewChooseDatabasesDlg = CStandIn<286>;
using CPageViewChooseTablesDlg = CStandIn<287>;
using CPageViewCompressionOptionsDlg = CStandIn<298>;
using CPageViewBufferOptionsDlg = CStandIn<299>;
