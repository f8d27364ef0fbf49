#include "app/CommandLineHelp.h"

#include <QCoreApplication>

#include <cstring>

namespace {

constexpr const char* kUsage = QT_TRANSLATE_NOOP("CommandLineHelp", R"(usage: dorvane [--help]

The desktop program of Dorvane: it shows the task list and creates, edits, schedules and runs the
tasks that back up, copy, export and restore MySQL and MariaDB databases while you are logged in
to the desktop. It needs a display (X11 or Wayland).

Options:
  -h, --help    print this text and exit
Qt's own options (for example -platform or -style) are accepted as well.

Without a desktop the service runs the tasks: dvnsvc (systemctl --user enable --now dvnsvc).
One task runs from the command line with dorvane-run.
)");

} // namespace

bool AsksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    return false;
}

void PrintUsage(std::FILE* out) {
    std::fputs(QCoreApplication::translate("CommandLineHelp", kUsage).toLocal8Bit().constData(), out);
}

void SayUnknownArguments(int argc, char** argv, std::FILE* out) {
    for (int i = 1; i < argc; ++i)
        std::fputs(QCoreApplication::translate("CommandLineHelp", "dorvane: unknown option: %1\n")
                       .arg(QString::fromLocal8Bit(argv[i]))
                       .toLocal8Bit()
                       .constData(),
                   out);
    PrintUsage(out);
}
