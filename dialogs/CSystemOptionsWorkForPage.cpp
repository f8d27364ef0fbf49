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
#include <vector>

using namespace system_options_ids;
using platform::ui::FindControl;
using platform::ui::WithControlId;

namespace {

// The layouts from the window down to the widget, each laid out again now (not with the next
// events), so that a size the widget changed shows at once.
void ActivateLayoutsAbove(QWidget& widget) {
    std::vector<QLayout*> layouts;
    for (QWidget* above = &widget; above != nullptr; above = above->parentWidget())
        if (above->layout()) {
            above->layout()->invalidate();
            layouts.push_back(above->layout());
        }
    for (auto layout = layouts.rbegin(); layout != layouts.rend(); ++layout)
        (*layout)->activate();
}

} // namespace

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
    // The sheet keeps the size it opened with, which the refusal, set only now, may not fit: its
    // commands wrap at the page's width, and the window grows in height until the page holds all of
    // it, as far as the screen allows (beyond that the commands box scrolls); it stays on the screen.
    QWidget* sheet = window();
    if (!isVisible() || m_refusal->isHidden() || !sheet->layout())
        return;
    sheet->layout()->activate();
    m_refusal->FitCommandsHeight();
    ActivateLayoutsAbove(*m_refusal);
    const QRect screen = sheet->screen() ? sheet->screen()->availableGeometry() : sheet->frameGeometry();
    const int missing =
        std::min(m_refusal->MissingHeight(), screen.height() - sheet->frameGeometry().height());
    if (missing > 0) {
        sheet->resize(sheet->width(), sheet->height() + missing);
        ActivateLayoutsAbove(*m_refusal);
    }
    const QRect frame = sheet->frameGeometry();
    const int x =
        std::clamp(frame.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - frame.width()));
    const int y =
        std::clamp(frame.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - frame.height()));
    if (x != frame.x() || y != frame.y())
        sheet->move(x, y);
}

void CSystemOptionsWorkForPage::OnResetToDefault() {
    const bool allUsers = Options().WORK_FOR_USER != 0;
    FindControl<QRadioButton>(this, allUsers ? kAllUsers : kOnlyForMe)->setChecked(true);
}

bool CSystemOptionsWorkForPage::OnKillActive() {
    Options().WORK_FOR_USER = FindControl<QRadioButton>(this, kAllUsers)->isChecked() ? 1 : 0;
    return true;
}
