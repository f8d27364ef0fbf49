/*
 * Drives a ServiceControl from one dialog. Each action button calls one service operation. Report
 * shows any failure message and then calls Refresh. Refresh queries the service again, enables the
 * buttons through ServiceButtonStates and resets the start-type combo. A changed start type is
 * sent only by Apply or OK, and only if the combo differs from what the last query showed.
 * Install, Start and Restart are refused while this program runs the tasks; Remove and Stop are
 * not.
 */
#include "app/CServiceDlg.h"

#include "app/AppIcons.h"
#include "app/ServiceDialogRules.h"
#include "dialogs/HelpTopics.h"
#include "platform/desktop/HelpKey.h"
#include "platform/desktop/ServiceControl.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace platform::ui;

CServiceDlg::CServiceDlg(ServiceControl& service, bool programRunsTasks, QString serviceProgram,
                         QWidget* parent)
    : QDialog(parent), m_service(service), m_programRunsTasks(programRunsTasks),
      m_serviceProgram(std::move(serviceProgram)),
      m_startType(WithControlId(new QComboBox(this), kStartTypeId)),
      m_status(WithControlId(new QLabel(this), kStatusId)),
      m_information(WithControlId(new QLabel(this), kInformationId)) {
    platform::ui::SetHelpTopic(this, QString::fromLatin1(help_topics::kService));
    setObjectName(QStringLiteral("CServiceDlg"));
    setWindowTitle(tr("Dorvane Service"));
    setWindowIcon(AppIcon());
    // Refresh and OnApply convert between the combo index and ServiceStartType by cast, so this
    // order has to match that type's values.
    m_startType->addItems({tr("Automatic"), tr("Manual"), tr("Disabled")});
    m_information->setWordWrap(true);
    m_information->setText(tr("The service \"dvnsvc\" runs the task list without the program's "
                              "window, also on a machine without a desktop. It runs %1.")
                               .arg(m_serviceProgram));

    auto* actions = new QGridLayout;
    actions->addWidget(AddButton(tr("&Install Service"), kInstallId), 0, 0);
    actions->addWidget(AddButton(tr("Re&move Service"), kRemoveId), 0, 1);
    actions->addWidget(AddButton(tr("&Start"), kStartId), 1, 0);
    actions->addWidget(AddButton(tr("S&top"), kStopId), 1, 1);
    actions->addWidget(AddButton(tr("&Restart"), kRestartId), 2, 0);
    actions->addWidget(AddButton(tr("Re&fresh"), kRefreshId), 2, 1);

    auto* form = new QFormLayout;
    form->addRow(tr("Service Status:"), m_status);
    form->addRow(tr("Start Ty&pe:"), m_startType);
    auto* statusBox = new QGroupBox(tr("Service"), this);
    auto* statusLayout = new QVBoxLayout(statusBox);
    statusLayout->addLayout(form);
    statusLayout->addLayout(actions);

    auto* information = new QGroupBox(tr("Service Information"), this);
    (new QVBoxLayout(information))->addWidget(m_information);

    auto* buttons = new QDialogButtonBox(this);
    WithControlId(buttons->addButton(tr("O&K"), QDialogButtonBox::AcceptRole), 1)->setDefault(true);
    WithControlId(buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole), 2);
    QPushButton* apply =
        WithControlId(buttons->addButton(tr("&Apply"), QDialogButtonBox::ApplyRole), kApplyId);
    // OK closes only when applying the start type succeeded; a failed change keeps the dialog open
    // with its message shown.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (OnApply())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Apply leaves the dialog open whatever the result.
    connect(apply, &QPushButton::clicked, this, [this] { OnApply(); });

    // The action buttons are found again by the ids AddButton gave them.
    connect(FindControl<QPushButton>(this, kInstallId), &QPushButton::clicked, this, &CServiceDlg::OnInstall);
    connect(FindControl<QPushButton>(this, kRemoveId), &QPushButton::clicked, this,
            [this] { Report(m_service.Remove()); });
    connect(FindControl<QPushButton>(this, kStartId), &QPushButton::clicked, this,
            [this] { OnStartOrRestart(false); });
    connect(FindControl<QPushButton>(this, kStopId), &QPushButton::clicked, this,
            [this] { Report(m_service.Stop()); });
    connect(FindControl<QPushButton>(this, kRestartId), &QPushButton::clicked, this,
            [this] { OnStartOrRestart(true); });
    connect(FindControl<QPushButton>(this, kRefreshId), &QPushButton::clicked, this, &CServiceDlg::Refresh);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(statusBox);
    layout->addWidget(information);
    layout->addWidget(buttons);
    setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    // The first query fills the status, the buttons and the combo before the dialog is shown.
    Refresh();
}

QPushButton* CServiceDlg::AddButton(const QString& text, int id) {
    auto* button = WithControlId(new QPushButton(text, this), id);
    // Without auto-default a focused action button would take Enter; this way Enter stays with OK.
    button->setAutoDefault(false);
    return button;
}

void CServiceDlg::Refresh() {
    const ServiceStatus status = m_service.Query();
    const ServiceButtons enabled = ServiceButtonStates(status);
    m_status->setText(ServiceStateText(status));
    FindControl<QPushButton>(this, kInstallId)->setEnabled(enabled.install);
    FindControl<QPushButton>(this, kRemoveId)->setEnabled(enabled.remove);
    FindControl<QPushButton>(this, kStartId)->setEnabled(enabled.start);
    FindControl<QPushButton>(this, kStopId)->setEnabled(enabled.stop);
    FindControl<QPushButton>(this, kRestartId)->setEnabled(enabled.restart);
    m_startType->setEnabled(enabled.startType);
    // Apply is usable exactly when the start type can be changed.
    FindControl<QPushButton>(this, kApplyId)->setEnabled(enabled.startType);
    // Records the reported start type, so OnApply can tell whether the user changed it; any
    // unapplied choice in the combo is replaced here.
    m_shownStartType = static_cast<int>(status.startType);
    m_startType->setCurrentIndex(m_shownStartType);
}

void CServiceDlg::OnInstall() {
    if (m_programRunsTasks) {
        MessageBox(this, CloseProgramFirstText(), MessageIcon::Information);
        return;
    }
    Report(m_service.Install(m_serviceProgram));
}

void CServiceDlg::OnStartOrRestart(bool restart) {
    if (m_programRunsTasks) {
        MessageBox(this, CloseProgramFirstText(), MessageIcon::Information);
        return;
    }
    Report(restart ? m_service.Restart() : m_service.Start());
}

bool CServiceDlg::OnApply() {
    // A disabled or unchanged combo counts as success with nothing sent, so OK simply closes.
    if (!m_startType->isEnabled() || m_startType->currentIndex() == m_shownStartType)
        return true;
    const ServiceActionResult result =
        m_service.SetStartType(static_cast<ServiceStartType>(m_startType->currentIndex()));
    // Report refreshes, so after a successful change the combo shows the type as queried again.
    Report(result);
    return result.ok;
}

void CServiceDlg::Report(const ServiceActionResult& result) {
    // Refresh runs after failures too, so the buttons match the state the failed action left.
    if (!result.ok)
        MessageBox(this, result.message, MessageIcon::Exclamation);
    Refresh();
}
