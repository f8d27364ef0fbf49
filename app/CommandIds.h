#pragma once
// The command ids of the main window's menus, toolbar, tray menu and accelerators, and the ids of
// the windows' templates and controls that more than one file names.

namespace cmd {

// Task menu (the view's commands).
constexpr int ID_TASK_NEW = 32771;
constexpr int ID_TASK_EDIT = 32772;
constexpr int ID_TASK_DELETE = 32773;
constexpr int ID_TASK_DELETE_ALL = 32823;
constexpr int ID_TASK_COPY = 32824;
constexpr int ID_TASK_RENAME = 32834;
constexpr int ID_TASK_CREATE_RESTORE = 32868;
constexpr int ID_TASK_BACKUP_LIST = 32858;
constexpr int ID_TASK_VIEW_LOG = 32783;
constexpr int ID_TASK_PROPERTIES = 32814;
constexpr int ID_TASK_SAVE_AS = 32799;
constexpr int ID_TASK_LOAD_FROM = 32800;

// Run menu.
constexpr int ID_RUN_START = 32779;
constexpr int ID_RUN_STOP = 32780;
constexpr int ID_RUN_IMMEDIATELY = 32802;
constexpr int ID_RUN_START_ALL = 32781;
constexpr int ID_RUN_STOP_ALL = 32782;
constexpr int ID_RUN_SELECT_ALL = 32825;

// View menu and the toolbar's drop-down button.
constexpr int ID_VIEW_LARGE_ICONS = 32795;
constexpr int ID_VIEW_SMALL_ICONS = 32796;
constexpr int ID_VIEW_LIST = 32797;
constexpr int ID_VIEW_DETAILS = 32798;
constexpr int ID_VIEW_NEXT_STYLE = 32821;

// The frame's own commands.
constexpr int ID_TOOLS_OPTIONS = 32778;
constexpr int ID_TOOLS_MYSQL_SERVERS = 32833;
constexpr int ID_TOOLS_SERVICE = 32849;
constexpr int ID_TRAY_SHOW = 32812;
constexpr int ID_HELP_CONTENTS = 32774;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;

// The global hot key that shows the main window (1002 is accepted as well).
constexpr int IDHK_SHOW_MAIN_WINDOW = 1001;
constexpr int IDHK_SHOW_MAIN_WINDOW_ALT = 1002;

// The status bar's clock pane.
constexpr int ID_INDICATOR_CLOCK = 401;

} // namespace cmd
