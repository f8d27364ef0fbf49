// Every help address the program can open leads to a topic: in the sources, in the build tree the
// program runs from, and in an installation; every link between the topics leads to one too.

#include "dialogs/HelpTopics.h"
#include "app/HelpFolder.h"
#include "platform/desktop/BrowserHelpViewer.h"
#include "support/TempFolder.h"
#include "support/ui/UiTest.h"
#include "wizard/pickers/SelectTablesPanel.h"
#include "wizard/sheets/TaskDraft.h"
#include "wizard/sheets/TaskTypeText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The help folder of the sources, taken from the build's DORVANE_SOURCE_DIR.
const QString kSourceHelp = QStringLiteral(DORVANE_SOURCE_DIR "/res/help");

// Returns an empty string when the file cannot be opened, so a missing page fails the content
// checks that follow.
QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The help window scrolls to <a name="...">.
bool HasAnchor(const QString& html, const QString& anchor) {
    // A plain text search: anchor "server" matches name="server" but not name="server2", thanks to
    // the closing quote.
    return html.contains(QStringLiteral("name=\"%1\"").arg(anchor));
}

// The topic's page exists in `folder`, holds its anchor, and the help window shows it.
void ExpectTopicIn(const QString& folder, const QString& topic) {
    // "taskwizard/common.html#server" gives the page taskwizard/common.html and the anchor server.
    // Without #, the anchor is empty and its check is skipped.
    const QString page = topic.section(u'#', 0, 0), anchor = topic.section(u'#', 1);
    const QString path = QDir(folder).filePath(page);
    // Inside this void helper, ASSERT only returns from the helper; the caller goes on with the
    // next topic.
    ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    const QString html = ReadText(path);
    if (!anchor.isEmpty()) {
        EXPECT_TRUE(HasAnchor(html, anchor)) << topic.toStdString();
    }
    EXPECT_FALSE(QRegularExpression(QStringLiteral("<title>\\s*</title>")).match(html).hasMatch());

    platform::ui::BrowserHelpViewer viewer(folder);
    viewer.ShowTopic(topic);
    // Canonical paths, so a symlinked or relative form of the same page still matches.
    EXPECT_EQ(QFileInfo(viewer.Browser()->source().toLocalFile()).canonicalFilePath(),
              QFileInfo(path).canonicalFilePath())
        << topic.toStdString();
    EXPECT_FALSE(viewer.Browser()->toPlainText().contains(QStringLiteral("not installed")))
        << topic.toStdString();
}

class HelpTopics : public testsupport::UiTest {};

TEST_F(HelpTopics, EveryAddressTheProgramOpensHasItsTopicInTheSourcesAndTheBuildTree) {
    // The program in the build tree finds the topics beside it.
    const QString built = FindHelpFolder(QStringLiteral(DORVANE_BUILD_DIR "/"));
    EXPECT_EQ(QDir(built).canonicalPath(), QDir(QStringLiteral(DORVANE_BUILD_DIR "/help")).canonicalPath());
    const QStringList topics = help_topics::AllHelpTopics();
    // The count is pinned, so adding or removing a topic means changing it here.
    EXPECT_EQ(topics.size(), 18);
    for (const QString& topic : topics) {
        SCOPED_TRACE(topic.toStdString());
        ExpectTopicIn(kSourceHelp, topic);
        ExpectTopicIn(built, topic);
    }
}

TEST_F(HelpTopics, AnInstallationHoldsEveryTopicWhereTheInstalledProgramLooks) {
    testsupport::TempFolder prefix;
    QProcess install;
    // Installs only the help component into a fresh prefix. The wait is at most 60 s, and stderr
    // is printed on failure.
    install.start(QStringLiteral("cmake"),
                  {QStringLiteral("--install"), QStringLiteral(DORVANE_BUILD_DIR),
                   QStringLiteral("--component"), QStringLiteral("help"), QStringLiteral("--prefix"),
                   QString::fromStdString(prefix.Folder())});
    ASSERT_TRUE(install.waitForFinished(60000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    // Looked up from prefix/bin/, as the installed program would do.
    const QString found = FindHelpFolder(QString::fromStdString(prefix.Folder() + "bin/"));
    EXPECT_EQ(found, QString::fromStdString(prefix.Folder() + "share/dorvane/help"));
    for (const QString& topic : help_topics::AllHelpTopics()) {
        SCOPED_TRACE(topic.toStdString());
        ExpectTopicIn(found, topic);
    }
}

TEST_F(HelpTopics, EveryLinkBetweenTopicsLeadsToATopic) {
    // Only double-quoted href values are captured.
    const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
    int pages = 0;
    for (QDirIterator it(kSourceHelp, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString page = it.next();
        ++pages;
        const QString html = ReadText(page);
        EXPECT_TRUE(html.contains(QStringLiteral("<title>"))) << page.toStdString();
        for (auto match = link.globalMatch(html); match.hasNext();) {
            const QString target = match.next().captured(1);
            // Skips http and https addresses alike.
            if (target.startsWith(QStringLiteral("http")))
                continue;
            // Resolved against the page's own file: "../faq.html#how-to-connect" from
            // taskwizard/x.html leads to faq.html with the fragment how-to-connect.
            const QUrl url = QUrl::fromLocalFile(page).resolved(QUrl(target));
            const QString file = url.toLocalFile();
            // A missing page stops the whole test at the first broken link.
            ASSERT_TRUE(QFileInfo(file).isFile()) << page.toStdString() << " -> " << target.toStdString();
            if (url.hasFragment()) {
                EXPECT_TRUE(HasAnchor(ReadText(file), url.fragment()))
                    << page.toStdString() << " -> " << target.toStdString();
            }
        }
    }
    QSet<QString> topicPages; // a page can hold several topics, at its anchors
    for (const QString& topic : help_topics::AllHelpTopics())
        topicPages.insert(topic.section(u'#', 0, 0));
    // A lower bound only: every distinct page named by a topic must be among the pages counted.
    EXPECT_GE(pages, topicPages.size());
}

// A task type's topic is headed by the type's one name.
TEST_F(HelpTopics, EachTaskTypeTopicIsHeadedByTheTypesName) {
    // Every type from BackupToSqlFiles through Last, inclusive.
    for (int type = TaskType::BackupToSqlFiles; type <= TaskType::Last; ++type) {
        const QString html = ReadText(kSourceHelp + QStringLiteral("/taskwizard/tasktype%1.html").arg(type));
        // The name is escaped as the page writes it, so & is expected as &amp;.
        EXPECT_TRUE(html.contains(QStringLiteral("<h1>%1</h1>").arg(TaskTypeName(type).toHtmlEscaped())))
            << type;
    }
}

// The export topic names, in bold, every button of its table page as the page shows it.
TEST_F(HelpTopics, TheExportTopicNamesTheButtonsOfItsTablePage) {
    TaskDraft draft;
    SelectTablesPanel panel(draft, nullptr);
    const QString html = ReadText(kSourceHelp + QStringLiteral("/taskwizard/tasktype4.html"));
    const QList<QPushButton*> buttons = panel.findChildren<QPushButton*>();
    // Pinned at six, so adding a button to the panel fails here until the topic names it.
    ASSERT_EQ(buttons.size(), 6);
    for (const QPushButton* button : buttons) {
        // Mnemonic markers are dropped: "&Add" is looked for as <b>Add</b>.
        const QString shown = button->text().remove(u'&');
        EXPECT_TRUE(html.contains(QStringLiteral("<b>%1</b>").arg(shown.toHtmlEscaped())))
            << shown.toStdString();
    }
}

} // namespace
