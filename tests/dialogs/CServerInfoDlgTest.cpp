/*
 * Drives the server-connection dialog with a default record, with m_nDlgMode 1 on a filled record,
 * and with m_nDlgMode 2. Checks its field validation, the save-password box, the SSL sub-dialog
 * and which fields view mode locks. g_ServerList is cleared around each test because the dialog
 * checks connection names against that global list.
 */
#include "DialogDriver.h"

#include "dialogs/CSSLOptionsDlg.h"
#include "dialogs/CServerInfoDlg.h"
#include "model/Globals.h"
#include "platform/ui/DialogResult.h"
#include "support/ui/UiTest.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using namespace server_field_ids;
using namespace server_info_ids;
using namespace testsupport;
using platform::ui::FilePickerKind;
using platform::ui::IDCANCEL;
using platform::ui::IDOK;
using platform::ui::MessageIcon;

class CServerInfoDlgTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        g_ServerList.clear();
    }
    void TearDown() override {
        g_ServerList.clear();
        UiTest::TearDown();
    }
};

// Validation runs in this order: empty name, port out of range, duplicate name. Each one shows its
// box, keeps the dialog open and focuses the failing field.
TEST_F(CServerInfoDlgTest, AddModeRefusesUntilFilledThenReturnsTheRecord) {
    // This one entry is what makes "Office" a duplicate at the third OK.
    g_ServerList.resize(1);
    g_ServerList[0].CONNECTION_NAME = "Office";
    CServerInfoDlg dialog;
    ShowWindow(dialog);
    EXPECT_EQ(TextOf(dialog, kHost), "localhost");
    EXPECT_EQ(TextOf(dialog, kPort), "3306");
    // The password stays disabled until Save Password is checked.
    EXPECT_FALSE(IsEnabled(dialog, kPassword));
    EXPECT_FALSE(IsEnabled(dialog, kSslOptions));

    Answers().ExpectMessageBox("Please enter the Connection Name.", IDOK, MessageIcon::Exclamation);
    ClickOn(dialog, kOk);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(FocusedId(dialog), kConnectionName);

    TypeInto(dialog, kConnectionName, "Office");
    // 70000 fits the five digits but exceeds 65535, so it is caught only on OK.
    TypeInto(dialog, kPort, "70000"); // the edit takes five digits
    EXPECT_EQ(TextOf(dialog, kPort), "70000");
    Answers().ExpectMessageBox("Please enter a number between 1 and 65535.", IDOK, MessageIcon::Exclamation);
    ClickOn(dialog, kOk);
    EXPECT_EQ(FocusedId(dialog), kPort);

    TypeInto(dialog, kPort, "3310");
    ClickOn(dialog, kSavePassword);
    EXPECT_TRUE(IsEnabled(dialog, kPassword));
    TypeInto(dialog, kPassword, "secret");
    Answers().ExpectMessageBox("The connection name already exists!", IDOK, MessageIcon::Exclamation);
    ClickOn(dialog, kOk);
    EXPECT_EQ(FocusedId(dialog), kConnectionName);

    TypeInto(dialog, kConnectionName, "Home");
    TypeInto(dialog, kCharacterSet, "utf8mb4");
    TypeInto(dialog, kComment, "nightly");
    ClickOn(dialog, kOk);
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.m_server.CONNECTION_NAME, "Home");
    EXPECT_EQ(dialog.m_server.PORT, 3310u);
    EXPECT_EQ(dialog.m_server.SAVE_PWD, 1);
    EXPECT_EQ(dialog.m_server.PASSWORD, "secret");
    EXPECT_EQ(dialog.m_server.CHAR_SET, "utf8mb4");
    EXPECT_EQ(dialog.m_server.COMMENT, "nightly");
}

TEST_F(CServerInfoDlgTest, SavePasswordBoxEmptiesThePasswordEitherWay) {
    CServerInfoDlg dialog;
    dialog.m_nDlgMode = 1;
    dialog.m_server.CONNECTION_NAME = "Office";
    dialog.m_server.SAVE_PWD = 1;
    dialog.m_server.PASSWORD = "stored";
    dialog.m_server.DATABASE = "shop";
    // A PORT of 0 is shown as 3306.
    dialog.m_server.PORT = 0;
    ShowWindow(dialog);
    EXPECT_EQ(TextOf(dialog, kPassword), "stored");
    EXPECT_EQ(TextOf(dialog, kPort), "3306");
    // Unchecking clears the password text both times, whether it was loaded or typed.
    ClickOn(dialog, kSavePassword); // off
    EXPECT_EQ(TextOf(dialog, kPassword), "");
    EXPECT_FALSE(IsEnabled(dialog, kPassword));
    ClickOn(dialog, kSavePassword); // on again
    TypeInto(dialog, kPassword, "typed");
    ClickOn(dialog, kSavePassword); // off
    EXPECT_EQ(TextOf(dialog, kPassword), "");
    ClickOn(dialog, kOk);
    ASSERT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.m_server.PASSWORD, "");
    EXPECT_EQ(dialog.m_server.SAVE_PWD, 0);
    EXPECT_EQ(dialog.m_server.DATABASE, ""); // the record is built fresh
}

// The sub-dialog opens with the record's current cipher. Its values reach the record because its
// OK is clicked and the main dialog's OK then builds the record.
TEST_F(CServerInfoDlgTest, SslSettingsComeBackOnlyThroughOk) {
    CServerInfoDlg dialog;
    dialog.m_server.CONNECTION_NAME = "Secure";
    dialog.m_server.SSL_OPTIONS.CIPHER = "old";
    ShowWindow(dialog);
    ClickOn(dialog, kUseSsl);
    ASSERT_TRUE(IsEnabled(dialog, kSslOptions));
    Answers().ExpectDialog("CSSLOptionsDlg", IDCANCEL, [](QDialog& ssl) {
        EXPECT_EQ(TextOf(ssl, CSSLOptionsDlg::kCipher), "old");
        Answers().ExpectFilePicker(FilePickerKind::OpenFile, {"/etc/keys/client-key.pem"});
        ClickOn(ssl, CSSLOptionsDlg::kBrowseKey);
        Answers().ExpectFilePicker(FilePickerKind::Folder, {"/etc/ssl/certs"});
        ClickOn(ssl, CSSLOptionsDlg::kBrowseCaFolder);
        // An empty pick is a cancel; the cert field is then filled by typing.
        Answers().ExpectFilePicker(FilePickerKind::OpenFile, {}); // cancelled: keeps the text
        ClickOn(ssl, CSSLOptionsDlg::kBrowseCert);
        TypeInto(ssl, CSSLOptionsDlg::kCertFile, "client-cert.pem");
        TypeInto(ssl, CSSLOptionsDlg::kCipher, "AES256-SHA");
        ClickOn(ssl, CSSLOptionsDlg::kOk);
    });
    ClickOn(dialog, kSslOptions);
    ClickOn(dialog, kOk);
    ASSERT_EQ(dialog.result(), IDOK);
    const SSSLOptions& ssl = dialog.m_server.SSL_OPTIONS;
    EXPECT_EQ(ssl.KEY_FILE, "/etc/keys/client-key.pem");
    EXPECT_EQ(ssl.CERT_FILE, "client-cert.pem");
    // The folder picker's path comes back with a trailing slash added.
    EXPECT_EQ(ssl.CA_PATH, "/etc/ssl/certs/");
    EXPECT_EQ(ssl.CIPHER, "AES256-SHA");
    EXPECT_EQ(dialog.m_server.SSL, 1);
}

// View mode: text fields are read-only and the other inputs disabled, yet SSL options and Test
// Connection stay usable. OK then closes as rejected and drops the cipher typed in the sub-dialog.
TEST_F(CServerInfoDlgTest, ViewModeIsReadOnlyAndOkStoresNothing) {
    CServerInfoDlg dialog;
    dialog.m_nDlgMode = 2;
    dialog.m_server.CONNECTION_NAME = "Office";
    dialog.m_server.SSL = 1;
    ShowWindow(dialog);
    for (int id : {kConnectionName, kHost, kPort, kUsername, kPassword})
        EXPECT_TRUE(platform::ui::FindControl<QLineEdit>(&dialog, id)->isReadOnly()) << id;
    for (int id : {kSavePassword, kCompression, kUseSsl, kCharacterSet})
        EXPECT_FALSE(IsEnabled(dialog, id)) << id;
    EXPECT_TRUE(IsEnabled(dialog, kSslOptions));
    EXPECT_TRUE(IsEnabled(dialog, kTestConnection));
    Answers().ExpectDialog("CSSLOptionsDlg", IDOK, [](QDialog& ssl) {
        TypeInto(ssl, CSSLOptionsDlg::kCipher, "changed");
        ClickOn(ssl, CSSLOptionsDlg::kOk);
    });
    ClickOn(dialog, kSslOptions);
    ClickOn(dialog, kOk);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.m_server.SSL_OPTIONS.CIPHER, "");
}

} // namespace
