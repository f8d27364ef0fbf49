/*
 * A modal login dialog that asks for a user name and password when the system options configure a
 * login. Ask skips the dialog when no login is configured, and otherwise runs it modally and
 * reports whether it ended with OK. The OK button runs OnClickedOK, which checks both entries
 * against a copy of the current options. A refused login gets a stop box and rejects the dialog.
 * An accepted plain password is replaced by its hash, and the options are saved before the dialog
 * accepts.
 */
#include "app/CUserLoginDlg.h"

#include "app/AppIcons.h"
#include "app/LoginCheck.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/SaveDataFileOrSay.h"
#include "model/Globals.h"
#include "model/SystemOptionsFile.h"
#include "platform/desktop/HelpKey.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/TitleWidth.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

using platform::ui::WithControlId;

// Both line edits take this dialog as parent, so Qt deletes them with it. WithControlId tags each
// one with its id and hands back the same pointer.
CUserLoginDlg::CUserLoginDlg(QWidget* parent)
    : QDialog(parent), m_user(WithControlId(new QLineEdit(this), kUserNameId)),
      m_password(WithControlId(new QLineEdit(this), kPasswordId)) {
    platform::ui::SetHelpTopic(this, QString::fromLatin1(help_topics::kRunning));
    setObjectName(QStringLiteral("CUserLoginDlg"));
    setWindowTitle(tr("Login - Dorvane Professional Edition"));
    setWindowIcon(AppIcon());
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_password->setEchoMode(QLineEdit::Password);
    // The user field is at least about 32 average characters wide in the dialog's font.
    m_user->setMinimumWidth(fontMetrics().averageCharWidth() * 32);

    auto* form = new QFormLayout;
    form->addRow(tr("Username"), m_user);
    form->addRow(tr("Password"), m_password);

    auto* buttons = new QDialogButtonBox(this);
    // Only the accepted signal goes to OnClickedOK instead of accept, so OK closes the dialog only
    // after the check has passed.
    QPushButton* ok = WithControlId(buttons->addButton(tr("O&K"), QDialogButtonBox::AcceptRole), kOkId);
    WithControlId(buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole), kCancelId);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CUserLoginDlg::OnClickedOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The fixed size follows the layout: a spacer as wide as the title keeps the title whole.
    layout->addItem(new QSpacerItem(platform::ui::TitleBarWidth(*this, windowTitle()), 0, QSizePolicy::Fixed,
                                    QSizePolicy::Minimum));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool CUserLoginDlg::Ask(QWidget* parent) {
    // With no login configured there is nothing to check, and the caller goes on as if the user
    // had logged in.
    if (!IsLoginConfigured(GetSystemOptions()))
        return true;
    CUserLoginDlg dialog(parent);
    // A refusal ends in reject, so only a matched login yields IDOK and a true result.
    return platform::ui::RunModal(dialog) == platform::ui::IDOK;
}

void CUserLoginDlg::OnClickedOK() {
    // This is a copy: a new PASSWORD reaches the shared options only through SetSystemOptions
    // below.
    SSystemOptions options = GetSystemOptions();
    const LoginResult result =
        CheckLogin(options, m_user->text().toStdString(), m_password->text().toStdString());
    if (result == LoginResult::Refused) {
        // Said before the dialog goes: at the start the program ends with it.
        platform::ui::MessageBox(this, tr("The username or the password is wrong."),
                                 platform::ui::MessageIcon::Stop);
        // There is one try for each dialog: after a refusal, Ask returns false and does not show
        // the dialog again.
        reject();
        return;
    }
    if (result == LoginResult::AcceptedPlain) {
        const std::string hashed = HashLoginPassword(m_password->text().toStdString());
        // When hashing gives nothing, the stored options stay as they were, but the login is still
        // accepted.
        if (!hashed.empty()) {
            options.PASSWORD = hashed;
            SetSystemOptions(options);
            // The result of the save is not looked at: the dialog accepts whether or not the
            // options reached their file.
            SaveSystemOptionsOrSay(this);
        }
    }
    accept();
}
