// The test connection against real servers: the shared test server, a listener that never
// answers, and a private server that requires SSL of one account.

#include "DialogDriver.h"

#include "dialogs/CConnectServerInfoDlg.h"
#include "dialogs/CSSLOptionsDlg.h"
#include "dialogs/CServerInfoDlg.h"
#include "dialogs/ConnectionTest.h"
#include "dialogs/ServerCall.h"
#include "mysql/ServerConnection.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/WaitForWork.h"
#include "platform/ui/WorkWaitDialog.h"
#include "support/PrivateTestServer.h"
#include "support/Process.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "support/ui/FakeHelpViewer.h"
#include "support/ui/UiTest.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include <gtest/gtest.h>

namespace {

using namespace server_field_ids;
using namespace server_info_ids;
using namespace testsupport;
using platform::ui::IDOK;
using platform::ui::MessageIcon;

// A loopback port whose connections are accepted by the kernel but never answered.
class SilentListener {
public:
    SilentListener() {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(m_socket, 4), 0);
        socklen_t length = sizeof address;
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SilentListener() { close(m_socket); }
    unsigned Port() const { return m_port; }

private:
    int m_socket = -1;
    unsigned m_port = 0;
};

// Fills the server dialog with a server's address and login as a user types them.
void TypeServer(QDialog& dialog, const std::string& host, unsigned port, const std::string& user,
                const std::string& password) {
    TypeInto(dialog, kHost, QString::fromStdString(host));
    TypeInto(dialog, kPort, QString::number(port));
    TypeInto(dialog, kUsername, QString::fromStdString(user));
    ClickOn(dialog, kSavePassword);
    TypeInto(dialog, kPassword, QString::fromStdString(password));
}

// Expects the failure dialog with a message that starts as the connection failure does and
// holds `errorPart`; presses "How to connect" and OK in it.
void ExpectFailureDialog(const QString& errorPart) {
    Answers().ExpectDialog("CConnectServerInfoDlg", IDOK, [errorPart](QDialog& failure) {
        const QString text = TextOf(failure, CConnectServerInfoDlg::kMessage);
        EXPECT_TRUE(text.startsWith("Failed to connect to the MySQL server!\n\nError NO. "))
            << text.toStdString();
        EXPECT_TRUE(text.contains(errorPart)) << text.toStdString();
        ClickOn(failure, CConnectServerInfoDlg::kHowToConnect);
        ClickOn(failure, CConnectServerInfoDlg::kOk);
    });
}

class ConnectionTestDialog : public UiTest {};

// The box of a successful test, as the user reads it.
QString SuccessText(const std::string& serverVersion) {
    return QStringLiteral("Successfully connected to the MySQL server!\n\nMySQL version: ") +
           QString::fromStdString(serverVersion);
}

TEST_F(ConnectionTestDialog, SuccessShowsTheServerVersion) {
    TestServer server;
    const TestServerInfo& info = server.Info();
    CServerInfoDlg dialog;
    ShowWindow(dialog);
    TypeServer(dialog, info.host, info.port, info.user, info.password);
    TypeInto(dialog, kCharacterSet, "Latin1");
    Answers().ExpectMessageBox(SuccessText(server.Scalar("SELECT VERSION()")), IDOK,
                               MessageIcon::Information);
    ClickOn(dialog, kTestConnection);
    EXPECT_TRUE(dialog.isVisible()); // the test changes nothing in the dialog
}

TEST_F(ConnectionTestDialog, WrongPasswordAndUnknownCharacterSetAreReportedWithTheError) {
    TestServer server;
    const TestServerInfo& info = server.Info();
    FakeHelpViewer help;
    CServerInfoDlg dialog(&help);
    ShowWindow(dialog);
    TypeServer(dialog, info.host, info.port, info.user, info.password + "-wrong");
    ExpectFailureDialog("Error NO. 1045\n");
    ClickOn(dialog, kTestConnection);
    EXPECT_EQ(help.topics, QStringList{"faq.html#how-to-connect"});

    TypeInto(dialog, kPassword, QString::fromStdString(info.password));
    TypeInto(dialog, kCharacterSet, "no_such_charset");
    ExpectFailureDialog("no_such_charset");
    ClickOn(dialog, kTestConnection);
}

TEST_F(ConnectionTestDialog, ServerThatNeverAnswersGivesUpWithinTheInteractiveTimeout) {
    SilentListener listener;
    SMySQLServer server;
    server.SERVER = "127.0.0.1";
    server.PORT = listener.Port();
    server.PASSWORD = "x";
    const auto start = std::chrono::steady_clock::now();
    CMySQLConnection connection;
    const ConnectionTestResult result = TryServerConnection(connection, server);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(result.connected);
    EXPECT_NE(result.errorNumber, 0u);
    // 10 s to connect and 10 s to read the greeting at most, with room for a slow machine.
    EXPECT_LT(waited, std::chrono::seconds(25));
}

// While the test waits on a server that never answers, the window's event loop keeps turning (a
// timer fires), its fields are disabled and the wait offers Cancel, which ends the wait at once
// without a word; the fields are enabled again.
TEST_F(ConnectionTestDialog, WaitOnASilentServerKeepsTheWindowAliveAndCancelEndsItAtOnce) {
    SilentListener listener;
    CServerInfoDlg dialog;
    ShowWindow(dialog);
    TypeServer(dialog, "127.0.0.1", listener.Port(), "nobody", "x");

    int ticks = 0;
    bool fieldsDisabled = false;
    std::chrono::steady_clock::time_point cancelledAt;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        fieldsDisabled = fieldsDisabled || !IsEnabled(dialog, kHost);
        auto* cancel = dialog.findChild<QPushButton*>(platform::ui::WorkWaitDialog::kCancelName);
        if (cancel && cancel->isVisible() && cancelledAt == std::chrono::steady_clock::time_point()) {
            cancelledAt = std::chrono::steady_clock::now();
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
    });
    timer.start(20);
    ClickOn(dialog, kTestConnection); // no box or dialog is expected
    const auto returnedAt = std::chrono::steady_clock::now();
    timer.stop();

    ASSERT_NE(cancelledAt, std::chrono::steady_clock::time_point()) << "no Cancel was offered";
    EXPECT_GE(ticks, 2); // the loop turned while the connection waited (a loaded machine merges ticks)
    EXPECT_TRUE(fieldsDisabled);
    EXPECT_TRUE(IsEnabled(dialog, kHost));
    // At once: well below the 10 s the connection would wait for the server.
    EXPECT_LT(returnedAt - cancelledAt, std::chrono::seconds(5));
    EXPECT_TRUE(dialog.isVisible());
}

// A certificate authority and a server certificate for 127.0.0.1, made with openssl.
struct TestCertificates {
    TempFolder folder;
    std::string ca = folder.File("ca.pem"), serverCert = folder.File("server-cert.pem"),
                serverKey = folder.File("server-key.pem");

    TestCertificates() {
        const std::string caKey = folder.File("ca-key.pem"), request = folder.File("server.csr"),
                          extensions = folder.File("san.cnf");
        std::ofstream(extensions) << "subjectAltName=IP:127.0.0.1\n";
        Run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", caKey, "-out", ca,
             "-days", "2", "-subj", "/CN=Dorvane Test CA"});
        Run({"openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", serverKey, "-out", request,
             "-subj", "/CN=127.0.0.1"});
        Run({"openssl", "x509", "-req", "-in", request, "-CA", ca, "-CAkey", caKey, "-CAcreateserial", "-out",
             serverCert, "-days", "2", "-extfile", extensions});
    }
    static void Run(const std::vector<std::string>& argv) {
        const ProcessResult result = RunProcess(argv);
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }
};

TEST_F(ConnectionTestDialog, AccountThatRequiresSslConnectsOnlyWithTheDialogsSslSettings) {
    TestCertificates certificates;
    PrivateTestServer privateServer({"--ssl-ca=" + certificates.ca, "--ssl-cert=" + certificates.serverCert,
                                     "--ssl-key=" + certificates.serverKey});
    TestServer& server = privateServer.Server();
    server.Exec("CREATE USER 'sslonly'@'127.0.0.1' IDENTIFIED BY 'ssl-pass' REQUIRE SSL");

    CServerInfoDlg dialog;
    ShowWindow(dialog);
    TypeServer(dialog, server.Info().host, server.Info().port, "sslonly", "ssl-pass");
    ExpectFailureDialog("Error NO. 1045\n");
    ClickOn(dialog, kTestConnection);

    ClickOn(dialog, kUseSsl);
    Answers().ExpectDialog("CSSLOptionsDlg", IDOK, [&](QDialog& ssl) {
        TypeInto(ssl, CSSLOptionsDlg::kCaFile, QString::fromStdString(certificates.ca));
        ClickOn(ssl, CSSLOptionsDlg::kOk);
    });
    ClickOn(dialog, kSslOptions);
    Answers().ExpectMessageBox(SuccessText(server.Scalar("SELECT VERSION()")), IDOK,
                               MessageIcon::Information);
    ClickOn(dialog, kTestConnection);
}

// A stop (which ends every event loop) ends a window's wait for a server call at once, and the
// program's end waits for the call only up to its cut-off when nothing cuts the call short: here
// the client library's load of the login's plugin, which the server asks for (ed25519), from a
// plugin folder where a FIFO stands in its place. Once the FIFO gives the end of its file the call
// fails, ends and is joined.
TEST_F(ConnectionTestDialog, AStopWaitsForAServerCallThatNothingCutsShortOnlyUpToItsCutOff) {
    PrivateTestServer privateServer({});
    TestServer& server = privateServer.Server();
    server.Exec("INSTALL SONAME 'auth_ed25519'");
    server.Exec("CREATE USER 'plugged'@'127.0.0.1' IDENTIFIED VIA ed25519 USING PASSWORD('plugged')");
    TempFolder plugins;
    const std::string fifo = plugins.File("client_ed25519.so");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::setenv("MARIADB_PLUGIN_DIR", plugins.Path().c_str(), 1), 0);
    SMySQLServer record;
    record.SERVER = server.Info().host;
    record.PORT = server.Info().port;
    record.USERNAME = "plugged";
    record.PASSWORD = "plugged";

    QDialog window;
    ShowWindow(window);
    // The FIFO's writer, opened once the library waits in its open: the library then waits in its
    // read instead, until the writer goes.
    int writer = -1;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (writer < 0)
            writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            QCoreApplication::exit(0);
    });
    timer.start(20);
    const bool ended = RunServerCall(&window, [record](CMySQLConnection& connection) {
        ConnectServer(connection, record);
        CloseConnection(connection);
    });
    timer.stop();
    ::unsetenv("MARIADB_PLUGIN_DIR");
    ASSERT_GE(writer, 0);
    EXPECT_FALSE(ended);
    const auto stoppedAt = std::chrono::steady_clock::now();
    EXPECT_FALSE(platform::ui::EndCancelledWorkBy(stoppedAt + std::chrono::milliseconds(100)))
        << "the call still waits on the FIFO";
    ::close(writer);
    EXPECT_TRUE(platform::ui::EndCancelledWorkBy(stoppedAt + std::chrono::seconds(60)));
}

} // namespace
