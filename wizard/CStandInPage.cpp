/*
 * Builds the placeholder pages of the task sheets from one table keyed by template id. The
 * constructor takes the caption from the table, and ClassName and Step read the class name and
 * wizard step from the same row each time they are called. OnInitDialog writes the caption, class
 * name and optional Detail line into a centred label. OnSetActive enables Back and Next and sets
 * the sheet title from the task type and step, but only in the wizard and only for a page that has
 * a step. An id missing from the table gives an empty caption, an empty class name and no step.
 */
#include "wizard/CStandInPage.h"

#include "platform/ui/DialogResult.h"
#include "wizard/CTaskSheet.h"

#include <QLabel>
#include <QVBoxLayout>

#include <array>

namespace {

// One row of the page table; step is empty for the pages of the property sheet and for the
// wizard's server page.
struct StandInInfo {
    int templateId;
    const char* className;
    const char* caption;
    std::optional<WizardStep> step;
};

constexpr std::array kPages = {
    // Wizard pages.
    StandInInfo{133, "CMySQLServerPage", "MySQL Server", {}},
    StandInInfo{136, "CSelectTablesPage", "Select Tables and Views", WizardStep::SelectTables},
    StandInInfo{134, "CExportFilePage", "Export File", WizardStep::ExportFile},
    StandInInfo{143, "CSQLScriptPage", "SQL Script", WizardStep::SqlScript},
    StandInInfo{273, "CSourceDatabasePage", "Source Database", WizardStep::SourceDatabase},
    StandInInfo{274, "CDestDatabasePage", "Destination Database", WizardStep::DestDatabase},
    StandInInfo{280, "CRestoreFilesPage", "SQL and ZIP Files", WizardStep::RestoreFiles},
    // Edit pages of the property sheet.
    StandInInfo{282, "CPageDestDatabaseDlg", "Destination Database", {}},
    StandInInfo{230, "CPageExportFileDlg", "Export File", {}},
    StandInInfo{226, "CPageMySQLServerDlg", "MySQL Server", {}},
    StandInInfo{284, "CPageRestoreFilesDlg", "SQL and ZIP Files", {}},
    StandInInfo{232, "CPageSelectTablesDlg", "Select Tables and Views", {}},
    StandInInfo{283, "CPageSourceDatabaseDlg", "Source Database", {}},
    StandInInfo{233, "CPageSQLScriptDlg", "SQL Script", {}},
    // View pages of the property sheet.
    StandInInfo{237, "CPageViewSQLScriptDlg", "SQL Script", {}},
    StandInInfo{238, "CPageViewMySQLServerDlg", "MySQL Server", {}},
    StandInInfo{239, "CPageViewSelectTablesDlg", "Export Tables and Views", {}},
    StandInInfo{240, "CPageViewExportFileDlg", "Export File", {}},
    StandInInfo{288, "CPageViewRestoreFilesDlg", "SQL and ZIP Files", {}},
};

// Linear search in which the first row with the id wins. An unknown id returns a static row with
// empty strings and no step, so callers always get a valid reference.
const StandInInfo& InfoOf(int templateId) {
    for (const StandInInfo& info : kPages)
        if (info.templateId == templateId)
            return info;
    static const StandInInfo unknown{0, "", "", {}};
    return unknown;
}

} // namespace

CStandInPage::CStandInPage(int templateId)
    : PropertyPage(templateId, QString::fromLatin1(InfoOf(templateId).caption)), m_body(new QLabel(this)) {
    m_body->setObjectName(QStringLiteral("standInBody"));
    m_body->setAlignment(Qt::AlignCenter);
    m_body->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_body);
}

QString CStandInPage::ClassName() const {
    return QString::fromLatin1(InfoOf(TemplateId()).className);
}

std::optional<WizardStep> CStandInPage::Step() const {
    return InfoOf(TemplateId()).step;
}

// A server page, for example, shows its name line, then a newline, then the server side that
// Detail returns; a page with an empty Detail shows the name line alone.
void CStandInPage::OnInitDialog() {
    QString text = tr("The page \"%1\" (%2).").arg(Caption(), ClassName());
    if (const QString detail = Detail(); !detail.isEmpty())
        text += QChar(u'\n') + detail;
    m_body->setText(text);
}

// Returns true in every case. On a sheet that is not a task sheet, outside the wizard, or for a
// page without a step, the sheet is left untouched.
bool CStandInPage::OnSetActive() {
    CTaskSheet* sheet = TaskSheetOf(*this);
    const std::optional<WizardStep> step = Step();
    if (!sheet || sheet->GetMode() != platform::ui::PropertySheet::Mode::Wizard || !step)
        return true;
    sheet->SetWizardButtons(platform::ui::PSWIZB_BACK | platform::ui::PSWIZB_NEXT);
    sheet->SetTitle(
        QString::fromStdString(WizardStepTitle(sheet->m_nTaskType, sheet->m_strTaskTypeText, *step)));
    return true;
}
