// Renders the program's windows offscreen into PNG files for review: one file per window,
// named after it, in the folder given as the first argument.

#include "AppWindows.h"
#include "DialogScreenshots.h"
#include "EveryTypeShots.h"
#include "HelpShots.h"
#include "OptionPageShots.h"
#include "PickerShots.h"
#include "SampleSheets.h"
#include "TaskListWindows.h"
#include "TaskPageShots.h"
#include "TaskSheetShots.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace {

// The file path is folder + "/" + name + ".png", so folder "out" with name "sheet-tabs" gives
// "out/sheet-tabs.png"; each attempt prints one "wrote" or "FAILED" line.
bool Save(QWidget& widget, const QString& folder, const char* name) {
    const QString path = folder + QChar(u'/') + QLatin1String(name) + QStringLiteral(".png");
    const bool saved = platform::ui::SaveScreenshot(widget, path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is set only when none is chosen already, and before QApplication is
    // constructed, since that is when Qt picks the platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The argument count is checked after QApplication is constructed, which strips Qt's own
    // options from argc and argv; exit code 2 means bad usage and 1 means some save failed.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder for the PNG files>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = true;

    auto wizard = screenshots::MakeSampleWizard();
    ok &= Save(*wizard, folder, "sheet-wizard-welcome");
    // Each PressNext moves the wizard one page on, from the welcome page to the server page and
    // then to the summary.
    wizard->PressNext();
    ok &= Save(*wizard, folder, "sheet-wizard-inner");
    wizard->PressNext();
    ok &= Save(*wizard, folder, "sheet-wizard-last");

    auto tabs = screenshots::MakeSampleTabs();
    ok &= Save(*tabs, folder, "sheet-tabs");

    const auto box = platform::ui::BuildMessageBox(
        nullptr, {QStringLiteral("Quit the application and stop all tasks?"),
                  platform::ui::MessageIcon::Question, platform::ui::MessageButtons::YesNo});
    ok &= Save(*box, folder, "message-box-question");

    // Each group of windows renders through the same save function.
    const screenshots::SaveShot save = [&folder](QWidget& widget, const char* name) {
        // The lambda holds folder by reference, which stays valid because every group runs inside
        // main.
        return Save(widget, folder, name);
    };
    // Every group gets the same save function, and each group runs even after an earlier one has
    // failed.
    for (bool (*group)(const screenshots::SaveShot&) :
         {&screenshots::SaveAppWindows, &screenshots::SaveTaskSheetShots, &screenshots::SaveDialogScreenshots,
          &screenshots::SaveTaskListWindows, &screenshots::SavePickerShots, &screenshots::SaveOptionPageShots,
          &screenshots::SaveTaskPageShots, &screenshots::SaveEveryTypeShots, &screenshots::SaveHelpShots})
        ok &= group(save);
    return ok ? 0 : 1;
}
