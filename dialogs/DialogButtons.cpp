/*
 * Builds a right-aligned OK/Cancel row and returns the layout with both buttons, for the caller to
 * place and connect.
 */
#include "dialogs/DialogButtons.h"

#include "platform/ui/ControlId.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

OkCancelButtons MakeOkCancelButtons(QWidget* dialog, int okId, int cancelId, const QString& okText,
                                    const QString& cancelText) {
    auto* ok = platform::ui::WithControlId(new QPushButton(okText, dialog), okId);
    ok->setDefault(true);
    auto* cancel = platform::ui::WithControlId(new QPushButton(cancelText, dialog), cancelId);
    // Cancel is wired to reject only when the widget is a QDialog; for any other widget the caller
    // has to connect Cancel itself.
    if (auto* asDialog = qobject_cast<QDialog*>(dialog))
        QObject::connect(cancel, &QPushButton::clicked, asDialog, &QDialog::reject);
    // The row is created without a parent, and the layout the caller adds it to takes ownership of
    // it.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return {row, ok, cancel};
}
