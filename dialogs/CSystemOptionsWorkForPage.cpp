#include "dialogs/CSystemOptionsWorkForPage.h"

#include "dialogs/AllUsersFolder.h"
#include "dialogs/AllUsersFolderRefusalView.h"
#include "dialogs/ServiceRunsTasksTexts.h"
#include "dialogs/SystemOptionsRules.h"
#include "model/AppFolders.h"
#include "platform/ui/ControlId.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

using namespace system_options_ids;
using platform::ui::FindControl;
using platform::ui::WithControlId;

CSystemOptionsWorkForPage::CSystemOptionsWorkForPage(QWidget* parent)
    : COptionsPage(302, tr("Work for"), parent), m_commonBase(GetCommonAppDataFolder()) {
    auto* group = new QGroupBox(tr("Work for"), this);
    auto* column = new QVBoxLayout(group);
    column->addWidget(new QLabel(tr("This application works for:"), group));
    column->addWidget(WithControlId(new QRadioButton(OnlyForMeText(QString()), group), kOnlyForMe));
    auto* allUsers =
        WithControlId(new QRadioButton(tr("Anyone who uses this computer (all users)"), group), kAllUsers);
    column->addWidget(allUsers);
    // Who runs the tasks of all users, said while that choice is made.
    auto* runBy = WithControlId(new QLabel(SharedTasksWorkForText(), group), kAllUsersRunBy);
    runBy->setWordWrap(true);
    runBy->setVisible(false);
    column->addWidget(runBy);
    connect(allUsers, &QRadioButton::toggled, runBy, &QLabel::setVisible);
    auto* note =
        new QLabel(tr("After changing the option, please close the application and start it again."), group);
    note->setWordWrap(true);
    m_refusal = new AllUsersFolderRefusalView(group);
    column->addWidget(m_refusal);
    column->addSpacing(8);
    column->addWidget(note);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    connect(AddResetButton(layout, kWorkForReset), &QPushButton::clicked, this,
            &CSystemOptionsWorkForPage::OnResetToDefault);
}

void CSystemOptionsWorkForPage::OnInitDialog() {
    FindControl<QRadioButton>(this, kOnlyForMe)->setText(OnlyForMeText(CurrentUserName()));
    OnResetToDefault();
}

void CSystemOptionsWorkForPage::showEvent(QShowEvent* event) {
    COptionsPage::showEvent(event);
    ShowRefusalWhole();
}

bool CSystemOptionsWorkForPage::OnSetActive() {
    // Asked on every visit: an administrator may have prepared the folder meanwhile.
    const AllUsersFolderRefusal refusal = CheckAllUsersFolder(m_commonBase, CurrentUserName());
    m_refusal->Show(refusal);
    ShowRefusalWhole();
    FindControl<QRadioButton>(this, kAllUsers)->setEnabled(refusal.IsEmpty() || Options().WORK_FOR_USER != 0);
    return true;
}

void CSystemOptionsWorkForPage::ShowRefusalWhole() {
    // The sheet keeps the size it opened with, which the refusal, set only now, may not fit: the
    // window grows until the commands show whole lines (as far as the screen allows; beyond that
    // their box scrolls) and the page holds all of it at the page's width.
    QWidget* sheet = window();
    if (!isVisible() || m_refusal->isHidden() || !sheet->layout())
        return;
    sheet->layout()->activate();
    const int screenWidth = sheet->screen() ? sheet->screen()->availableGeometry().width() : sheet->width();
    const int wider = std::min(m_refusal->MissingCommandsWidth(),
                               std::max(0, screenWidth - sheet->frameGeometry().width()));
    if (wider > 0) {
        sheet->resize(sheet->width() + wider, sheet->height());
        sheet->layout()->activate();
    }
    const int missing = m_refusal->heightForWidth(m_refusal->width()) - m_refusal->height();
    if (missing > 0) {
        sheet->resize(sheet->width(), sheet->height() + missing);
        sheet->layout()->activate();
    }
}

void CSystemOptionsWorkForPage::OnResetToDefault() {
    const bool allUsers = Options().WORK_FOR_USER != 0;
    FindControl<QRadioButton>(this, allUsers ? kAllUsers : kOnlyForMe)->setChecked(true);
}

bool CSystemOptionsWorkForPage::OnKillActive() {
    Options().WORK_FOR_USER = FindControl<QRadioButton>(this, kAllUsers)->isChecked() ? 1 : 0;
    return true;
}
