#pragma once
// Texts and addresses of the program that several windows share.

namespace texts {

// The main window's title, the tray icon's tip and its balloon title.
inline constexpr const char* kMainTitle = "Dorvane Professional Edition";
inline constexpr const char* kAboutVersion = "Dorvane Professional Edition 4.1";

inline constexpr const char* kServiceRunning =
    "Dorvane Service is running now.\n\nThe program can't create, edit, delete, start, stop, run "
    "and rename any tasks when the service is running.\n\nIf you want to change any settings of the "
    "task list, please stop the service at the menu Tools->Service.";
inline constexpr const char* kTaskServerFailed = "The task server could not be started!";
inline constexpr const char* kNotAnswering = "Dorvane is already running but does not answer.";
inline constexpr const char* kQuitService = "Quit the application?";
inline constexpr const char* kQuitAndStop = "Quit the application and stop all tasks?";
// The balloon shown when the window goes to the notification area.
inline constexpr const char* kTrayBalloon = "Dorvane runs in the background. Click the icon to show it.";
// Why the desktop's shutdown waits (the logind inhibitor).
inline constexpr const char* kShutdownInhibitReason = "A Dorvane task is running.";

} // namespace texts
