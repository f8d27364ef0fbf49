/*
 * Gives voice to the desktop runner during start. It turns the refusals and unread data files that
 * the start reports into translated message boxes without an owner window, answers whether a
 * termination signal has arrived, and decides whether to wait for another member's program that
 * holds the folder. Each refusal kind is mapped to a sentence naming the data folder. SayStart
 * gathers all unread files into one notice: one paragraph for each file, then a line naming the
 * folder.
 */
#include "app/DesktopStartVoice.h"

#include "app/TerminationSignal.h"

#include "model/DataFolderUse.h"
#include "model/ServerListFile.h"
#include "model/SystemOptionsFile.h"
#include "model/TaskListFileFormat.h"
#include "platform/ServiceAccount.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstring>
#include <ctime>
#include <filesystem>

namespace {

QString Text(const char* source) {
    return QCoreApplication::translate("DesktopStartVoice", source);
}

// A file of the data folder by its name alone (the message names the folder once).
QString FileName(const std::string& path) {
    // Only the last path element is kept: "/d/a.tsk" gives "a.tsk".
    return QString::fromStdString(std::filesystem::path(path).filename().string());
}

// "<what the file is, not read>. <what the program does without it>. <where it is kept>"
QString Paragraph(const SUnreadFileKept& kept, bool onlyShown, const QString& notRead,
                  const QString& without) {
    // When the tasks are only shown, nothing was kept, so that sentence wins. Otherwise an empty
    // keptAs means no copy could be made.
    const QString where = onlyShown ? Text("Dorvane only shows the tasks here and does not write over it.")
                          : kept.keptAs.empty()
                              ? Text("No copy of it could be kept, so Dorvane does not write over it.")
                              : Text("It is kept as %1.").arg(FileName(kept.keptAs));
    return notRead + QLatin1Char(' ') + without + QLatin1Char(' ') + where;
}

// A holder's name and account as a refusal says them; "unknown" for what is not known.
QString HolderName(const platform::RunnerLock::Holder& holder) {
    // A name of "?" is treated the same as an empty one.
    return holder.name.empty() || holder.name == "?"
               ? QCoreApplication::translate("DesktopStartVoice", "unknown")
               : QString::fromStdString(holder.name);
}
QString HolderAccount(const platform::RunnerLock::Holder& holder) {
    return holder.account.empty() ? QCoreApplication::translate("DesktopStartVoice", "unknown")
                                  : QString::fromStdString(holder.account);
}

QString RefusalText(const SStartRefusal& refusal) {
    const QString folder = QString::fromStdString(DataFolderPath());
    // The switch has no default: each listed kind returns, LockHeld breaks to the shared text
    // below, and any value not listed reaches that text too.
    switch (refusal.kind) {
    case SStartRefusal::Kind::RightsNotSettled:
        return QCoreApplication::translate("DesktopStartVoice",
                                           "Other accounts may write the data folder %1, and Dorvane cannot "
                                           "give up the rights of root for it. Start Dorvane as a member of "
                                           "the folder's group.")
            .arg(folder);
    case SStartRefusal::Kind::FolderNotUsable:
        return QCoreApplication::translate("DesktopStartVoice",
                                           "Dorvane cannot use its data folder %1: it cannot open %2 (%3).")
            .arg(folder, QString::fromStdString(refusal.path),
                 QString::fromLocal8Bit(std::strerror(refusal.error)));
    case SStartRefusal::Kind::LockNotMade:
        return QCoreApplication::translate("DesktopStartVoice",
                                           "Dorvane cannot write its data folder %1: %2.")
            .arg(folder, QString::fromLocal8Bit(std::strerror(refusal.error)));
    case SStartRefusal::Kind::OthersMayWrite:
        return QCoreApplication::translate("DesktopStartVoice", "The tasks of %1 do not run as %2: %3.")
            .arg(folder, QString::fromStdString(refusal.account), QString::fromStdString(refusal.problem));
    case SStartRefusal::Kind::NotServiceAccount:
        return QCoreApplication::translate("DesktopStartVoice", "The tasks of %1 run only as the account %2.")
            .arg(folder, QString::fromLatin1(platform::kServiceAccountName));
    case SStartRefusal::Kind::FileHeld:
        return QCoreApplication::translate("DesktopStartVoice",
                                           "Another program (%1, process %2 of account %3) holds the data "
                                           "file %4 open. Dorvane cannot start; start it again once that "
                                           "program has let the file go.")
            .arg(HolderName(refusal.holder))
            .arg(refusal.holder.pid)
            .arg(HolderAccount(refusal.holder), QString::fromStdString(refusal.path));
    case SStartRefusal::Kind::LockHeld:
        break;
    }
    return QCoreApplication::translate("DesktopStartVoice",
                                       "The tasks of %1 are run by another program (%2, process "
                                       "%3 of account %4). Dorvane cannot start.")
        .arg(folder, HolderName(refusal.holder))
        .arg(refusal.holder.pid)
        .arg(HolderAccount(refusal.holder));
}

} // namespace

void DesktopStartVoice::SayRefusal(const SStartRefusal& refusal) {
    // The box has no parent, because no main window exists yet at start.
    platform::ui::MessageBox(nullptr, RefusalText(refusal), platform::ui::MessageIcon::Stop);
}

bool DesktopStartVoice::StopAsked() {
    return TerminationSignal::Arrived();
}

int DesktopStartVoice::WaitForTurn(const platform::RunnerLock::Holder&) {
    // Another member's program saves the task list of all users, which takes a moment; one that
    // holds the folder longer is refused.
    if (!m_waitForEditor)
        m_waitForEditor = WaitAMomentForEditor();
    // The holder passed in is not looked at: the answer rests on the waiter alone. True gives 0
    // and false gives -1.
    return m_waitForEditor() ? 0 : -1;
}

void DesktopStartVoice::SayStart(const SStartResult& result) {
    // A file that could not be read is said before anything else is asked.
    if (const QString notice = StartupFilesNotice(result.unread, result.end != StartEnd::Run);
        !notice.isEmpty())
        platform::ui::MessageBox(nullptr, notice, platform::ui::MessageIcon::Exclamation);
}

QString StartupFilesNotice(const SUnreadDataFiles& files, bool onlyShown) {
    // Paragraphs always come in this order: task list, options, server list.
    QStringList paragraphs;
    if (files.taskList.unread)
        paragraphs << Paragraph(files.taskList, onlyShown,
                                Text("The task list %1 could not be read.").arg(FileName(TaskListFilePath())),
                                Text("Dorvane starts without its tasks."));
    if (files.options.unread)
        paragraphs << Paragraph(
            files.options, onlyShown,
            Text("The options file %1 could not be read.").arg(FileName(SystemOptionsFilePath())),
            Text("Dorvane uses the default options (so no failure notice is sent) until "
                 "you set them in Tools > Options."));
    if (files.servers.unread)
        paragraphs << Paragraph(
            files.servers, onlyShown,
            Text("The server list %1 could not be read.").arg(FileName(ServerListFilePath())),
            Text("Dorvane starts without the servers it held."));
    // The folder line is added only when there is a paragraph, so the result stays empty when
    // every file was read and SayStart shows nothing.
    if (!paragraphs.isEmpty())
        paragraphs << Text("Data folder: %1").arg(QString::fromStdString(DataFolderPath()));
    return paragraphs.join(QStringLiteral("\n\n"));
}
