/*
 * Builds the buffer controls, fills them from the task's buffer options and keeps the two kinds of
 * buffer apart by hand, since they need not be exclusive. The stored BufferMode is shown as the
 * box and radio buttons: EveryStatement means no buffer, Batches means a number of records, and
 * any other mode means all records. Store turns the controls back into SBufferOptions through
 * BufferOptionsOf and writes them only when the result is valid.
 */
#include "wizard/backup/CBufferOptionsPageBase.h"

#include "dialogs/DigitsEdit.h"
#include "model/TaskCodes.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "wizard/backup/BufferRules.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using platform::ui::FindControl;
using platform::ui::WithControlId;

CBufferOptionsPageBase::CBufferOptionsPageBase(TaskDraft& draft, int templateId)
    : TaskDraftPage(draft, templateId, tr("Buffer Mode")) {
    auto* outer = new QVBoxLayout(this);
    auto* group = WithControlId(new QGroupBox(tr("Buffer Mode")), kGroup);
    auto* grid = new QGridLayout(group);
    auto* use = WithControlId(
        new QCheckBox(tr("Use buffer mode to speed up the task (it needs enough free memory)")), kUseBuffer);
    auto* store = WithControlId(new QRadioButton(tr("Store")), kStoreRecords);
    // 1 to 10000 records, with arrows as every number field.
    auto* size = WithControlId(new DigitsEdit(5, 1, 10000), kSize);
    auto* storeAll = WithControlId(
        new QRadioButton(tr("Store all records in the buffer (for small databases)")), kStoreAllRecords);
    // The two kinds may both be clear (no buffer), so the page keeps them apart itself.
    store->setAutoExclusive(false);
    storeAll->setAutoExclusive(false);
    // Rows 0 and 2 are spacers and column 0 indents the two radio buttons under the check box.
    grid->setRowMinimumHeight(0, 12);
    grid->addWidget(use, 1, 0, 1, 4);
    grid->setRowMinimumHeight(2, 12);
    grid->setColumnMinimumWidth(0, 20);
    grid->addWidget(store, 3, 1);
    grid->addWidget(size, 3, 2);
    grid->addWidget(WithControlId(new QLabel(tr("records in the buffer (for large databases)")), kSizeLabel),
                    3, 3);
    grid->addWidget(storeAll, 4, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(5, 1);
    outer->addWidget(group);
    connect(use, &QCheckBox::clicked, this, &CBufferOptionsPageBase::OnUseBufferMode);
    connect(store, &QRadioButton::clicked, this, &CBufferOptionsPageBase::OnStoreRecords);
    connect(storeAll, &QRadioButton::clicked, this, &CBufferOptionsPageBase::OnStoreAllRecords);
}

// The size box shows a number only for Batches and is empty otherwise. The radio buttons can be
// used only while the buffer is on, and the size box and its label only while Store is chosen.
void CBufferOptionsPageBase::OnInitDialog() {
    const SBufferOptions options = m_draft.m_taskItem.GetBufferOptions();
    const bool use = options.BUFFER_MODE != BufferMode::EveryStatement;
    const bool store = options.BUFFER_MODE == BufferMode::Batches;
    FindControl<QCheckBox>(this, kUseBuffer)->setChecked(use);
    FindControl<QRadioButton>(this, kStoreRecords)->setChecked(store);
    FindControl<QRadioButton>(this, kStoreAllRecords)->setChecked(use && !store);
    FindControl<QRadioButton>(this, kStoreRecords)->setEnabled(use);
    FindControl<QRadioButton>(this, kStoreAllRecords)->setEnabled(use);
    auto* size = FindControl<QLineEdit>(this, kSize);
    size->setText(store ? QString::number(options.BUFFER_SIZE) : QString());
    for (int id : {kSize, kSizeLabel})
        FindControl<QWidget>(this, id)->setEnabled(store);
}

// Called whenever the number kind becomes chosen, so a box that was left empty, or showed a zero,
// offers a usable starting size.
void CBufferOptionsPageBase::ProposeSize() {
    auto* size = FindControl<QLineEdit>(this, kSize);
    if (size->text().isEmpty() || size->text() == QLatin1String("0"))
        size->setText(QStringLiteral("200"));
}

// Turning the buffer on chooses Store unless Store all was already checked, so with neither chosen
// the page ends on Store with a size of 200. Turning it off keeps both buttons as they are but
// makes them unusable.
void CBufferOptionsPageBase::OnUseBufferMode() {
    const bool use = FindControl<QCheckBox>(this, kUseBuffer)->isChecked();
    for (int id : {kStoreRecords, kStoreAllRecords, kSizeLabel})
        FindControl<QWidget>(this, id)->setEnabled(use);
    if (!use) {
        FindControl<QWidget>(this, kSize)->setEnabled(false);
        return;
    }
    const bool all = FindControl<QRadioButton>(this, kStoreAllRecords)->isChecked();
    FindControl<QRadioButton>(this, kStoreRecords)->setChecked(!all);
    FindControl<QWidget>(this, kSize)->setEnabled(!all);
    if (!all)
        ProposeSize();
}

void CBufferOptionsPageBase::OnStoreRecords() {
    // A click on the checked button leaves it checked, as a radio button does.
    FindControl<QRadioButton>(this, kStoreRecords)->setChecked(true);
    FindControl<QRadioButton>(this, kStoreAllRecords)->setChecked(false);
    FindControl<QWidget>(this, kSize)->setEnabled(true);
    ProposeSize();
}

// Store all has no size, so the box is made unusable but keeps its text.
void CBufferOptionsPageBase::OnStoreAllRecords() {
    FindControl<QRadioButton>(this, kStoreAllRecords)->setChecked(true);
    FindControl<QRadioButton>(this, kStoreRecords)->setChecked(false);
    FindControl<QWidget>(this, kSize)->setEnabled(false);
}

// Reads every control, including ones that are not in use at the moment; BufferOptionsOf decides
// what they mean. The task is changed only when it returns options.
bool CBufferOptionsPageBase::Store() {
    const BufferChoice choice{FindControl<QCheckBox>(this, kUseBuffer)->isChecked(),
                              FindControl<QRadioButton>(this, kStoreRecords)->isChecked(),
                              FindControl<QRadioButton>(this, kStoreAllRecords)->isChecked(),
                              FindControl<QLineEdit>(this, kSize)->text().toStdString()};
    const std::optional<SBufferOptions> options = BufferOptionsOf(choice);
    if (!options) {
        platform::ui::MessageBox(this, tr("Please enter a number between 1 and 10000."),
                                 platform::ui::MessageIcon::Exclamation);
        FindControl<QWidget>(this, kSize)->setFocus();
        return false;
    }
    m_draft.m_taskItem.SetBufferOptions(*options);
    return true;
}
