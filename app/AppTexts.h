#pragma once
// Texts and addresses of the program that several windows share. Each is the source text of a
// translation in the context "AppTexts"; AppText gives the text to show.

#include <QCoreApplication>
#include <QString>

namespace texts {

// The main window's title, the tray icon's tip and its balloon title.
inline constexpr const char* kMainTitle = QT_TRANSLATE_NOOP("AppTexts", "Dorvane Professional Edition");
inline constexpr const char* kAboutVersion =
    QT_TRANSLATE_NOOP("AppTexts", "Dorvane Professional Edition 4.1");

inline constexpr const char* kServiceRunning = QT_TRANSLATE_NOOP(
    "AppTexts",
    "Dorvane Service is running now.\n\nThe program can't create, edit, delete, start, stop, run "
    "and rename any tasks when the service is running.\n\nIf you want to change any settings of the "
    "task list, please stop the service at the menu Tools->Service.");
inline constexpr const char* kTaskServerFailed =
    QT_TRANSLATE_NOOP("AppTexts", "The task server could not be started!");
inline constexpr const char* kNotAnswering =
    QT_TRANSLATE_NOOP("AppTexts", "Dorvane is already running but does not answer.");
inline constexpr const char* kQuitService = QT_TRANSLATE_NOOP("AppTexts", "Quit the application?");
inline constexpr const char* kQuitAndStop =
    QT_TRANSLATE_NOOP("AppTexts", "Quit the application and stop all tasks?");
// The balloon shown when the window goes to the notification area.
inline constexpr const char* kTrayBalloon =
    QT_TRANSLATE_NOOP("AppTexts", "Dorvane runs in the background. Click the icon to show it.");
// Why the desktop's shutdown waits (the logind inhibitor).
inline constexpr const char* kShutdownInhibitReason =
    QT_TRANSLATE_NOOP("AppTexts", "A Dorvane task is running.");

// The text to show for one of the texts above.
inline QString AppText(const char* source) {
    return QCoreApplication::translate("AppTexts", source);
}

} // namespace texts
