/*
 * Shows help topics in one reused top-level window holding a QTextBrowser that searches the help
 * folder. ShowTopic makes the window on first use and loads the topic file, or else the index with
 * a note that the topic is missing. It sizes and centres the window only while it is hidden, then
 * hands it to ShowBesideModal. The title follows each page loaded.
 */
#include "platform/desktop/BrowserHelpViewer.h"

#include "platform/desktop/BesideModal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace platform::ui {

namespace {

QString HelpTitle() {
    return QCoreApplication::translate("BrowserHelpViewer", "Dorvane Help");
}

} // namespace

BrowserHelpViewer::BrowserHelpViewer(QString helpFolder) : m_helpFolder(std::move(helpFolder)) {}

BrowserHelpViewer::~BrowserHelpViewer() {
    // m_window is a QPointer, so a window already destroyed gives null here, and deleting null
    // does nothing.
    delete m_window.data();
}

QWidget* BrowserHelpViewer::Window() const {
    return m_window.data();
}

QWidget* BrowserHelpViewer::MakeWindow() {
    // The window has no parent, so nothing else deletes it; the destructor does.
    auto* window = new QWidget(nullptr, Qt::Window);
    m_window = window;
    window->setObjectName(QStringLiteral("helpWindow"));
    window->setWindowTitle(HelpTitle());
    m_browser = new QTextBrowser(window);
    m_browser->setOpenExternalLinks(true);
    m_browser->setSearchPaths({m_helpFolder});
    // With a page titled "Options", the window becomes "Options - " followed by the help title. An
    // untitled page, or one titled like the help itself, shows only the help title.
    QObject::connect(m_browser, &QTextBrowser::sourceChanged, window, [window, browser = m_browser] {
        const QString title = browser->documentTitle();
        const QString helpTitle = HelpTitle();
        window->setWindowTitle(
            title.isEmpty() || title == helpTitle ? helpTitle : title + QStringLiteral(" - ") + helpTitle);
    });
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    return window;
}

void BrowserHelpViewer::PlaceOnScreen(QWidget& window) {
    const QWidget* active = QApplication::activeWindow();
    const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    const QFontMetrics metrics = window.fontMetrics();
    // The starting size is 100 average character widths by 40 line heights, then cut down to the
    // free room.
    QSize size(metrics.averageCharWidth() * 100, metrics.height() * 40);
    if (screen) {
        // Room for the window manager's frame and title bar.
        const QRect free = screen->availableGeometry();
        const QSize room = free.size() - QSize(metrics.height() * 2, metrics.height() * 4);
        size = size.boundedTo(room);
        window.resize(size);
        window.move(free.center() - QPoint(size.width() / 2, size.height() / 2));
    } else {
        window.resize(size);
    }
}

void BrowserHelpViewer::ShowTopic(const QString& topic) {
    QWidget* window = m_window ? m_window.data() : MakeWindow();
    // "options.html#saving" gives the path "options.html" and the anchor "saving". A topic with no
    // '#' gives an empty anchor.
    const QString path = topic.section(u'#', 0, 0);
    const QString anchor = topic.section(u'#', 1);
    const QFileInfo file(QDir(m_helpFolder).filePath(path));
    if (!path.isEmpty() && file.isFile()) {
        QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
        if (!anchor.isEmpty())
            url.setFragment(anchor);
        m_browser->setSource(url);
    } else {
        const QFileInfo index(QDir(m_helpFolder).filePath(QStringLiteral("index.html")));
        if (index.isFile())
            m_browser->setSource(QUrl::fromLocalFile(index.absoluteFilePath()));
        else
            m_browser->clear();
        m_browser->insertHtml(
            QCoreApplication::translate("BrowserHelpViewer",
                                        "<p><i>The help topic \"%1\" is not installed.</i></p>")
                .arg(topic.toHtmlEscaped()));
    }
    // Only a hidden window is placed, so a window the user moved or resized keeps its place.
    if (!window->isVisible())
        PlaceOnScreen(*window);
    ShowBesideModal(window);
}

} // namespace platform::ui
