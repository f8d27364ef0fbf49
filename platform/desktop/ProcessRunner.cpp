/*
 * Runs a program from an argument vector and collects its exit code, standard output and standard
 * error, killing it at the time limit.
 */
#include "platform/desktop/ProcessRunner.h"

#include <QCoreApplication>
#include <QProcess>

namespace platform::ui {

CommandResult ProcessRunner::Run(const QStringList& argv) {
    CommandResult result;
    if (argv.isEmpty())
        return result;
    QProcess process;
    // Standard input reads as empty, so a program that waits for input ends instead of running
    // into the limit.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(argv.front(), argv.mid(1));
    // The limit counts once for starting and again for finishing; a program that cannot start
    // returns with started false and no error text.
    if (!process.waitForStarted(static_cast<int>(m_limit.count())))
        return result;
    if (!process.waitForFinished(static_cast<int>(m_limit.count()))) {
        process.kill();
        process.waitForFinished();
        result.errors =
            QCoreApplication::translate("ProcessRunner", "%1 did not end in time").arg(argv.front());
        return result;
    }
    result.started = true;
    // A crash gives -1 instead of the exit code.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

} // namespace platform::ui
