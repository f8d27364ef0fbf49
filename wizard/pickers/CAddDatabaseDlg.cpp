/*
 * A one-field dialog that asks for a database name typed by hand. OK copies the text into
 * m_strDatabaseName and closes only when the text is not empty. Cancel rejects without touching
 * that member.
 */
#include "wizard/pickers/CAddDatabaseDlg.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ui::WithControlId;

CAddDatabaseDlg::CAddDatabaseDlg(QWidget* parent)
    : QDialog(parent), m_name(WithControlId(new QLineEdit(this), kName)) {
    setObjectName(QStringLiteral("CAddDatabaseDlg"));
    setWindowTitle(tr("Enter a database"));
    auto* label = new QLabel(tr("Database name:"), this);
    label->setBuddy(m_name);
    // The width is about 36 average characters of the box's own font, so it grows with the font.
    m_name->setMinimumWidth(m_name->fontMetrics().averageCharWidth() * 36);
    auto* ok = WithControlId(new QPushButton(tr("O&K"), this), kOk);
    auto* cancel = WithControlId(new QPushButton(tr("&Cancel"), this), kCancel);
    // Neither button is the default: Enter in the name does not end the dialog.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &CAddDatabaseDlg::OnClickedOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_name);
    layout->addLayout(buttons);
}

void CAddDatabaseDlg::OnClickedOK() {
    // The text is kept as typed, spaces included. Only a fully empty name is refused, and the
    // focus then goes back to the box.
    m_strDatabaseName = m_name->text().toStdString();
    if (m_strDatabaseName.empty()) {
        platform::ui::MessageBox(this, tr("Please enter the database name."),
                                 platform::ui::MessageIcon::Exclamation);
        m_name->setFocus();
        return;
    }
    // The dialog ends with IDOK, the code that callers compare the RunModal result against.
    done(platform::ui::IDOK);
}
