#pragma once
// The OK and Cancel buttons at the bottom right of a dialog: OK is the default button, Cancel
// rejects the dialog. OK does what the dialog connects to it.

#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

struct OkCancelButtons {
    QHBoxLayout* row;
    QPushButton* ok;
    QPushButton* cancel;
};

OkCancelButtons MakeOkCancelButtons(QWidget* dialog, int okId, int cancelId,
                                    const QString& okText = QStringLiteral("O&K"),
                                    const QString& cancelText = QStringLiteral("&Cancel"));
