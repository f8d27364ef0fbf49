// dorvane: the desktop program. Without a display it says so in one line and how to run the
// tasks without a desktop instead; an option it does not take it says with its usage.

#include "app/CMainFrame.h"
#include "app/CQuarrowApp.h"
#include "app/CQuarrowView.h"
#include "app/CommandLineHelp.h"
#include "app/HelpFolder.h"
#include "app/WizardTaskSheets.h"
#include "engine/CTaskServer.h"
#include "engine/CTaskServerScope.h"
#include "engine/ClientLibraries.h"
#include "engine/routines/AllTaskRoutines.h"
#include "model/AppFolders.h"
#include "platform/CoreDumps.h"
#include "platform/ProcessSignals.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/X11Display.h"
#include "platform/ui/QtWaitCursor.h"

#include <QApplication>

#include <cstdio>
#include <unistd.h>

namespace {

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    platform::TurnCoreDumpsOff();
    if (AsksForHelp(argc, argv)) {
        PrintUsage(stdout);
        return 0;
    }
    // A display that cannot be reached, or does not answer, is said as a missing one: the widget kit
    // would abort on it, or wait for ever. An option the program does not take is said first.
    const platform::ui::X11DisplayTrouble trouble =
        HasDisplay() ? platform::ui::CheckX11Display() : platform::ui::X11DisplayTrouble{};
    if (!HasDisplay() || !trouble.display.empty()) {
        if (SayUnknownArgumentsWithoutDisplay(argc, argv, stderr))
            return 2;
        std::fputs(NoDisplayLine(trouble.display, trouble.silent, ::geteuid() == 0).toLocal8Bit().constData(),
                   stderr);
        return 1;
    }
    QApplication application(argc, argv);
    // Qt has taken its own options out of argv: what is left is not an option of this program.
    if (argc > 1) {
        SayUnknownArguments(argc, argv, stderr);
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("Dorvane"));
    QApplication::setDesktopFileName(QStringLiteral("dorvane"));
    QApplication::setQuitOnLastWindowClosed(false);
    platform::IgnoreWriteFailureSignals();
    InitializeClientLibraries();
    g_TaskServer.SetRoutines(AllTaskRoutines());
    // Every worker has ended before main returns and the globals they use go.
    const CTaskServerScope taskServerScope(g_TaskServer);
    platform::ui::InstallWaitCursor();

    platform::ui::DesktopServices services =
        platform::ui::CreateDesktopServices(FindHelpFolder(QString::fromStdString(GetProgramFolder())));
    CQuarrowApp app(services, ::geteuid());
    WizardTaskSheets sheets(services.help.get());
    app.MainFrame()->TaskView()->SetTaskSheets(&sheets);
    if (!app.InitInstance())
        return app.ExitInstance();
    QObject::connect(app.MainFrame(), &CMainFrame::Finished, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    application.exec();
    return app.ExitInstance();
}
