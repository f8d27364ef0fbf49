/*
 * Edits or views one MySQL server entry. The constructor builds the form, and OnInitDialog fills
 * it from m_server; in view mode it makes every field read-only or disabled. The SSL settings are
 * kept in m_sslOptions, a working copy changed only through the SSL Options dialog and put into a
 * record only by OK or the connection test. OK and Test connection both gather the field texts
 * through FieldTexts, pass them to a checker that returns either a server record or a refusal
 * naming a control, and stop in Refuse when it is a refusal. OK checks with the dialog's mode and
 * g_ServerList; the test then hands its record and the help viewer to RunConnectionTest.
 */
#include "dialogs/CServerInfoDlg.h"

#include "dialogs/CSSLOptionsDlg.h"
#include "dialogs/CharacterSetNames.h"
#include "dialogs/ConnectionTest.h"
#include "dialogs/DialogButtons.h"
#include "dialogs/DigitsEdit.h"
#include "dialogs/HelpTopics.h"
#include "model/Globals.h"
#include "platform/desktop/HelpKey.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace server_field_ids;
using namespace server_info_ids;
using platform::ui::FindControl;
using platform::ui::WithControlId;

CServerInfoDlg::CServerInfoDlg(platform::ui::HelpViewer* help, QWidget* parent)
    : CInitDialog(parent), m_help(help) {
    platform::ui::SetHelpTopic(this, QString::fromLatin1(help_topics::kServer));
    setWindowTitle(tr("MySQL Server"));
    auto* group = new QGroupBox(tr("MySQL Server"), this);
    auto* form = new QFormLayout(group);
    form->addRow(tr("Connection"), WithControlId(new QLineEdit(group), kConnectionName));
    form->addRow(tr("Host name or IP address"), WithControlId(new QLineEdit(group), kHost));
    form->addRow(tr("MySQL Server Port"), WithControlId(new DigitsEdit(5, 1, 65535, group), kPort));
    form->addRow(tr("Username"), WithControlId(new QLineEdit(group), kUsername));
    auto* password = WithControlId(new QLineEdit(group), kPassword);
    password->setEchoMode(QLineEdit::Password);
    form->addRow(tr("Password"), password);
    auto* savePassword = WithControlId(new QCheckBox(tr("Save password"), group), kSavePassword);
    // An empty label puts the check box in the field column, under the edits.
    form->addRow(QString(), savePassword);
    form->addRow(QString(),
                 WithControlId(new QCheckBox(tr("Use compression protocol"), group), kCompression));
    auto* useSsl = WithControlId(new QCheckBox(tr("Use SSL protocol"), group), kUseSsl);
    auto* sslOptions = WithControlId(new QPushButton(tr("SSL Options..."), group), kSslOptions);
    auto* sslRow = new QHBoxLayout;
    sslRow->addWidget(useSsl);
    sslRow->addStretch(1);
    sslRow->addWidget(sslOptions);
    form->addRow(QString(), sslRow);
    auto* charset = WithControlId(new QComboBox(group), kCharacterSet);
    // Editable so that a name missing from the list can be typed; NoInsert keeps typed names from
    // being added to the list's items.
    charset->setEditable(true);
    charset->addItems(CharacterSetNames());
    charset->setInsertPolicy(QComboBox::NoInsert);
    auto* charsetColumn = new QVBoxLayout;
    charsetColumn->addWidget(charset);
    auto* note = new QLabel(tr("Enter a new one if it does not exist."), group);
    note->setEnabled(false);
    charsetColumn->addWidget(note);
    form->addRow(tr("Default Character Set"), charsetColumn);

    auto* commentGroup = new QGroupBox(tr("Comment"), this);
    auto* comment = WithControlId(new QPlainTextEdit(commentGroup), kComment);
    comment->setTabChangesFocus(true);
    // The height is four text lines plus a fixed 12 pixels.
    comment->setFixedHeight(comment->fontMetrics().lineSpacing() * 4 + 12);
    (new QVBoxLayout(commentGroup))->addWidget(comment);

    auto* test = WithControlId(new QPushButton(tr("&Test connection"), this), kTestConnection);
    const OkCancelButtons buttons = MakeOkCancelButtons(this, kOk, kCancel);
    // Index 0 places the test button at the far left of the OK and Cancel row.
    buttons.row->insertWidget(0, test);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(commentGroup);
    layout->addLayout(buttons.row);

    connect(buttons.ok, &QPushButton::clicked, this, &CServerInfoDlg::OnClickedOK);
    connect(savePassword, &QCheckBox::clicked, this, &CServerInfoDlg::OnSavePassword);
    connect(useSsl, &QCheckBox::clicked, this, &CServerInfoDlg::OnUseSsl);
    connect(sslOptions, &QPushButton::clicked, this, &CServerInfoDlg::OnSslOptions);
    connect(test, &QPushButton::clicked, this, &CServerInfoDlg::OnTestConnection);
}

void CServerInfoDlg::OnInitDialog() {
    // The copy is taken here, so OnSslOptions edits only the copy and m_server's SSL settings
    // change only through OK.
    m_sslOptions = m_server.SSL_OPTIONS;
    FindControl<QLineEdit>(this, kConnectionName)->setText(QString::fromStdString(m_server.CONNECTION_NAME));
    FindControl<QLineEdit>(this, kHost)->setText(QString::fromStdString(m_server.SERVER));
    // The port shown in the edit is also written back into m_server, so the record holds the shown
    // value even if the dialog is cancelled.
    m_server.PORT = ShownPort(m_server.PORT);
    FindControl<QLineEdit>(this, kPort)->setText(QString::number(m_server.PORT));
    FindControl<QLineEdit>(this, kUsername)->setText(QString::fromStdString(m_server.USERNAME));
    // Only SAVE_PWD equal to 1 counts as saved. Any other value leaves the box unchecked and the
    // password edit empty and disabled, even when m_server holds a password.
    const bool savePassword = m_server.SAVE_PWD == 1;
    FindControl<QCheckBox>(this, kSavePassword)->setChecked(savePassword);
    auto* password = FindControl<QLineEdit>(this, kPassword);
    password->setText(savePassword ? QString::fromStdString(m_server.PASSWORD) : QString());
    password->setEnabled(savePassword);
    FindControl<QCheckBox>(this, kCompression)->setChecked(m_server.COMPRESSION == 1);
    FindControl<QCheckBox>(this, kUseSsl)->setChecked(m_server.SSL == 1);
    // Enables the SSL Options button to match the check box just set.
    OnUseSsl();
    FindControl<QComboBox>(this, kCharacterSet)->setCurrentText(QString::fromStdString(m_server.CHAR_SET));
    FindControl<QPlainTextEdit>(this, kComment)->setPlainText(QString::fromStdString(m_server.COMMENT));
    // In view mode the text fields become read-only and the check boxes and character set are
    // disabled. The SSL Options button keeps the state OnUseSsl gave it.
    if (Mode() == ServerDialogMode::View) {
        for (int id : {kConnectionName, kHost, kPort, kUsername, kPassword})
            FindControl<QLineEdit>(this, id)->setReadOnly(true);
        FindControl<QPlainTextEdit>(this, kComment)->setReadOnly(true);
        for (int id : {kSavePassword, kCompression, kUseSsl, kCharacterSet})
            FindControl(this, id)->setEnabled(false);
    }
}

ServerFieldTexts CServerInfoDlg::FieldTexts() const {
    ServerFieldTexts fields;
    fields.connectionName = FindControl<QLineEdit>(this, kConnectionName)->text();
    fields.host = FindControl<QLineEdit>(this, kHost)->text();
    fields.port = FindControl<QLineEdit>(this, kPort)->text();
    fields.username = FindControl<QLineEdit>(this, kUsername)->text();
    fields.password = FindControl<QLineEdit>(this, kPassword)->text();
    fields.savePassword = FindControl<QCheckBox>(this, kSavePassword)->isChecked();
    fields.compression = FindControl<QCheckBox>(this, kCompression)->isChecked();
    fields.useSsl = FindControl<QCheckBox>(this, kUseSsl)->isChecked();
    fields.characterSet = FindControl<QComboBox>(this, kCharacterSet)->currentText();
    fields.comment = FindControl<QPlainTextEdit>(this, kComment)->toPlainText();
    return fields;
}

bool CServerInfoDlg::Refuse(const ServerFieldsResult& result) {
    // Only the refusal alternative matters here; a record makes Refuse return false, so the caller
    // goes on.
    const FieldRefusal* refusal = std::get_if<FieldRefusal>(&result);
    if (!refusal)
        return false;
    platform::ui::MessageBox(this, refusal->message, platform::ui::MessageIcon::Exclamation);
    // The focus moves only when the refusal's control id is found in the dialog.
    if (QWidget* control = FindControl(this, refusal->controlId))
        control->setFocus();
    return true;
}

void CServerInfoDlg::OnClickedOK() {
    // A view never ends with IDOK: OK simply rejects.
    if (Mode() == ServerDialogMode::View) {
        reject();
        return;
    }
    const ServerFieldsResult result = ReadServerInfoFields(FieldTexts(), Mode(), g_ServerList);
    if (Refuse(result))
        return;
    // The whole record is replaced by what the checker built, and then the SSL copy is added,
    // because FieldTexts does not carry it.
    m_server = std::get<SMySQLServer>(result);
    m_server.SSL_OPTIONS = m_sslOptions;
    accept();
}

void CServerInfoDlg::OnSavePassword() {
    auto* password = FindControl<QLineEdit>(this, kPassword);
    password->setEnabled(FindControl<QCheckBox>(this, kSavePassword)->isChecked());
    // The password is cleared on every toggle, both on and off: unchecking drops a typed password,
    // and checking starts from an empty field.
    password->clear();
}

void CServerInfoDlg::OnUseSsl() {
    FindControl(this, kSslOptions)->setEnabled(FindControl<QCheckBox>(this, kUseSsl)->isChecked());
}

void CServerInfoDlg::OnSslOptions() {
    CSSLOptionsDlg dialog(this);
    dialog.m_sslOptions = m_sslOptions;
    // Only OK in the SSL dialog copies the edited settings into the working copy.
    if (platform::ui::RunModal(dialog) == platform::ui::IDOK)
        m_sslOptions = dialog.m_sslOptions;
}

void CServerInfoDlg::OnTestConnection() {
    // The test checker gets the field texts only, without the mode or the server list.
    const ServerFieldsResult result = ReadServerTestFields(FieldTexts());
    if (Refuse(result))
        return;
    SMySQLServer server = std::get<SMySQLServer>(result);
    server.SSL_OPTIONS = m_sslOptions;
    // The character set is set straight from the combo's current text, replacing whatever the
    // checker put in the record.
    server.CHAR_SET = FindControl<QComboBox>(this, kCharacterSet)->currentText().toStdString();
    RunConnectionTest(this, server, m_help);
}
