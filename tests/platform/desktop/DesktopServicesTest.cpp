/*
 * Tests the desktop services built on Qt: a read-only viewer for text files, a help browser over a
 * folder of HTML pages, a global hot key that grabs nothing without X11, a session-end inhibitor,
 * the factory that fills every service, and a widget screenshot saved as PNG. Each test builds its
 * files in a temporary folder that is removed when it goes out of scope.
 */
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/BrowserHelpViewer.h"
#include "platform/desktop/DesktopSessionEnd.h"
#include "platform/desktop/PlainTextViewer.h"
#include "platform/desktop/X11GlobalHotKey.h"
#include "platform/ui/Screenshot.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

// ASSERT_TRUE here returns only from this helper, but the failure is still recorded against the
// calling test; QFile closes the file when it goes out of scope.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(PlainTextViewerTest, ShowsTheFileReadOnlyInAWindowNamedAfterIt) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("service.log"));
    WriteFile(path, "2024-01-01 started\n2024-01-02 stopped \xc3\xa4\n");
    PlainTextViewer viewer;
    ASSERT_TRUE(viewer.Open(path));
    QWidget* window = viewer.LastWindow();
    ASSERT_NE(window, nullptr);
    // The title is the file's name followed by the program's name, not the full path.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("service.log - Dorvane"));
    auto* text = window->findChild<QPlainTextEdit*>(QStringLiteral("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->toPlainText(), QStringLiteral("2024-01-01 started\n2024-01-02 stopped ä\n"));
    window->close(); // deletes itself
    // Runs the pending deferred delete so the window is really gone; LastWindow must then report
    // null rather than a dangling pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(viewer.LastWindow(), nullptr);
    // A file that does not exist makes Open fail.
    EXPECT_FALSE(viewer.Open(folder.filePath(QStringLiteral("missing.txt"))));
}

TEST(BrowserHelpViewerTest, ShowsTheTopicOrTheContentsWithANote) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("taskwizard")));
    WriteFile(folder.filePath(QStringLiteral("index.html")),
              "<html><head><title>Contents</title></head><body>All topics</body></html>");
    WriteFile(
        folder.filePath(QStringLiteral("taskwizard/tasktype4.html")),
        "<html><head><title>Export</title></head><body><a name=\"files\"></a>Export tables</body></html>");
    BrowserHelpViewer viewer(folder.path());
    // The part after the '#' names an anchor in the page, and the browser keeps it as the source's
    // fragment.
    viewer.ShowTopic(QStringLiteral("taskwizard/tasktype4.html#files"));
    ASSERT_NE(viewer.Window(), nullptr);
    EXPECT_TRUE(viewer.Window()->isVisible());
    EXPECT_EQ(viewer.Browser()->source().fileName(), QStringLiteral("tasktype4.html"));
    EXPECT_EQ(viewer.Browser()->source().fragment(), QStringLiteral("files"));
    // The window title joins the page's own title with the help name.
    EXPECT_EQ(viewer.Window()->windowTitle(), QStringLiteral("Export - Dorvane Help"));

    // A topic with no installed page falls back to the contents page, shown together with a note
    // naming the missing topic.
    viewer.ShowTopic(QStringLiteral("taskwizard/tasktype9.html"));
    EXPECT_EQ(viewer.Browser()->source().fileName(), QStringLiteral("index.html"));
    const QString shown = viewer.Browser()->toPlainText();
    EXPECT_TRUE(
        shown.contains(QStringLiteral("The help topic \"taskwizard/tasktype9.html\" is not installed.")));
    EXPECT_TRUE(shown.contains(QStringLiteral("All topics")));
}

// The window opens whole inside the screen's free area, also where 40 lines of the desktop's font
// are higher than the screen, and the contents page, titled like the window, gives it one title.
TEST(BrowserHelpViewerTest, OpensOnScreenWithOneTitle) {
    // Raises the application font to 20 points for this test only and restores it on every way
    // out, so later tests see the usual font.
    struct LargeFont {
        QFont saved = QApplication::font();
        LargeFont() {
            QFont large = saved;
            large.setPointSize(20);
            QApplication::setFont(large);
        }
        ~LargeFont() { QApplication::setFont(saved); }
    } largeFont;
    QTemporaryDir folder;
    WriteFile(folder.filePath(QStringLiteral("index.html")),
              "<html><head><title>Dorvane Help</title></head><body>All topics</body></html>");
    BrowserHelpViewer viewer(folder.path());
    viewer.ShowTopic(QStringLiteral("index.html"));
    ASSERT_NE(viewer.Window(), nullptr);
    const QRect free = QApplication::primaryScreen()->availableGeometry();
    const QFontMetrics metrics = viewer.Window()->fontMetrics();
    // If 40 lines fit on the screen anyway, the window would fit without any shrinking and the
    // containment check would prove nothing.
    ASSERT_GT(metrics.height() * 40, free.height()) << "the screen is large enough to show nothing";
    EXPECT_TRUE(free.contains(viewer.Window()->frameGeometry()))
        << "window " << viewer.Window()->frameGeometry().height() << " px high, screen " << free.height();
    // The contents page's title equals the help name, and the window must not repeat it twice.
    EXPECT_EQ(viewer.Window()->windowTitle(), QStringLiteral("Dorvane Help"));
}

TEST(X11GlobalHotKeyTest, WithoutX11NothingIsGrabbed) {
    X11GlobalHotKey hotKey;
    // Registering fails where no X11 display is in use, and unregistering an id that was never
    // grabbed must not fail or crash.
    EXPECT_FALSE(hotKey.Register(1001, QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_M)));
    hotKey.Unregister(1001);
}

TEST(DesktopSessionEndTest, AnInhibitorIsHeldOnlyWhenTheSystemGrantedItAndReleasedAgain) {
    DesktopSessionEnd session;
    const bool granted = session.Inhibit(QStringLiteral("A task is running."));
    EXPECT_EQ(session.IsInhibited(), granted); // no system bus here: not granted, nothing held
    session.Release();
    EXPECT_FALSE(session.IsInhibited());
}

TEST(CreateDesktopServicesTest, MakesEveryService) {
    // Even with a path that does not exist, every field must hold a service.
    const DesktopServices services = CreateDesktopServices(QStringLiteral("/nonexistent"));
    EXPECT_TRUE(services.tray && services.hotKey && services.autostart && services.singleInstance &&
                services.commandRunner && services.service && services.sessionEnd && services.opener &&
                services.help && services.textViewer);
}

TEST(ScreenshotTest, WritesThePngOfTheWidgetAtItsSize) {
    QTemporaryDir folder;
    QLabel label(QStringLiteral("Dorvane"));
    label.resize(120, 40);
    // The shots folder does not exist yet, so saving must create it.
    const QString path = folder.filePath(QStringLiteral("shots/label.png"));
    ASSERT_TRUE(SaveScreenshot(label, path));
    const QImage image(path);
    // The image is in device pixels: a 120 by 40 label at a ratio of 2 gives 240 by 80.
    EXPECT_EQ(image.size(), label.size() * label.devicePixelRatio());
}

} // namespace
