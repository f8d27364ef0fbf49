/*
 * Handles the desktop program's command line before any window opens. It spots a help request and
 * prints the usage. It reports arguments it does not know, first letting Qt remove its own options
 * on the minimal platform, which needs no display, so that only the rest are reported.
 * NoDisplayLine builds the message for a display that is missing, unreachable or silent, and adds
 * how the tasks can run through the service instead.
 */
#include "app/CommandLineHelp.h"

#include "platform/desktop/X11Display.h"

#include <QApplication>

#include <cstring>
#include <vector>

namespace {

// QT_TRANSLATE_NOOP only marks the text for translation. PrintUsage translates it at run time
// under the same context.
constexpr const char* kUsage = QT_TRANSLATE_NOOP("CommandLineHelp", R"(usage: dorvane [--help]

The desktop program of Dorvane: it shows the task list and creates, edits, schedules and runs the
tasks that back up, copy, export and restore MySQL and MariaDB databases while you are logged in
to the desktop. It needs a display (X11 or Wayland).

Options:
  -h, --help    print this text and exit
Qt's own options (for example -platform or -style) are accepted as well.

Without a desktop the service runs the tasks: dvnsvc (systemctl --user enable --now dvnsvc; as root,
for the tasks of all users: systemctl enable --now dvnsvc).
One task runs from the command line with dorvane-run.
)");

} // namespace

bool AsksForHelp(int argc, char** argv) {
    // Counting starts at 1 to skip the program name. A help flag in any position counts, so "prog
    // x -h" also asks for help.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    return false;
}

void PrintUsage(std::FILE* out) {
    std::fputs(QCoreApplication::translate("CommandLineHelp", kUsage).toLocal8Bit().constData(), out);
}

void SayUnknownArguments(int argc, char** argv, std::FILE* out) {
    // Each argument gets its own line. Callers pass only the arguments that Qt has not already
    // taken.
    for (int i = 1; i < argc; ++i)
        std::fputs(QCoreApplication::translate("CommandLineHelp", "dorvane: unknown option: %1\n")
                       .arg(QString::fromLocal8Bit(argv[i]))
                       .toLocal8Bit()
                       .constData(),
                   out);
    PrintUsage(out);
}

bool SayUnknownArgumentsWithoutDisplay(int argc, char** argv, std::FILE* out) {
    // Only the program name is present, so there is nothing to report.
    if (argc <= 1)
        return false;
    // The last platform asked for is the one Qt takes.
    std::vector<std::string> arguments(argv, argv + argc);
    arguments.insert(arguments.end(), {"-platform", "minimal"});
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    // The argument array ends in a null pointer, as the C convention has it.
    pointers.push_back(nullptr);
    int count = static_cast<int>(arguments.size());
    // What Qt says of its own start there (a missing runtime folder) is no concern of the user's.
    const QtMessageHandler earlier =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    { const QApplication qt(count, pointers.data()); }
    // The earlier handler is put back, so later messages go where they went before.
    qInstallMessageHandler(earlier);
    // Every argument after the program name was Qt's own, so nothing unknown is left.
    if (count <= 1)
        return false;
    SayUnknownArguments(count, pointers.data(), out);
    return true;
}

QString NoDisplayLine(const std::string& display, bool silent, bool root) {
    const QString service =
        root
            ? QCoreApplication::translate("CommandLineHelp",
                                          "to run the tasks of all users without a desktop start the service "
                                          "instead: systemctl enable --now dvnsvc.")
            : QCoreApplication::translate(
                  "CommandLineHelp", "to run the tasks without a desktop start the service instead: dvnsvc "
                                     "(or: systemctl --user enable --now dvnsvc).");
    // No display was named, so the short form is used.
    if (display.empty())
        return QCoreApplication::translate("CommandLineHelp", "dorvane: no display found; %1\n").arg(service);
    // The display accepted the connection but gave no answer within kX11AnswerSeconds.
    if (silent)
        return QCoreApplication::translate(
                   "CommandLineHelp",
                   "dorvane: no display found (the display %1 took the connection but did not "
                   "answer within %2 seconds); %3\n")
            .arg(QString::fromStdString(display))
            .arg(platform::ui::kX11AnswerSeconds)
            .arg(service);
    // A display was named but could not be reached.
    return QCoreApplication::translate("CommandLineHelp",
                                       "dorvane: no display found (the display %1 cannot be reached); %2\n")
        .arg(QString::fromStdString(display), service);
}
