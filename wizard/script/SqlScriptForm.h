#pragma once
// What the three SQL script pages share: the script box and the button that loads a script file
// (not on the view page), showing the stored statements, and reading the typed script back into
// the task.

struct TaskDraft;
class QPlainTextEdit;
class QPushButton;
class QWidget;

struct SqlScriptForm {
    static constexpr int kScript = 1094;
    static constexpr int kAddFromFile = 1247;

    QPlainTextEdit* script = nullptr;
    QPushButton* addFromFile = nullptr; // null on the view page
};

// Builds the controls into `page` (which gets their layout); `editable` adds the file button.
SqlScriptForm BuildSqlScriptForm(QWidget& page, bool editable);

// Shows the task's stored statements in the box and makes them the draft's m_arrSqlStatements.
void ShowStoredScript(TaskDraft& draft, QPlainTextEdit& box, QWidget* page);

// Splits the box's text into m_arrSqlStatements; when it gives statements they become the task's
// script and the result is true. Otherwise "Please enter the SQL script." with the focus in the
// box, the task unchanged, and false.
bool StoreTypedScript(TaskDraft& draft, QPlainTextEdit& box, QWidget* page);

// Asks for an SQL file and replaces the box's text by its contents (up to a zero byte); nothing
// is split or stored. The file is read on a thread of its own while the window waits, and only a
// regular file of at most a task list's size (platform/ChosenFileRead.h): a pipe, a device or a
// larger file is refused with a stop box that says why, "Failed to open the file!" when it cannot be
// read; Cancel ends the read. The text stays as it was unless the file was read.
void AddScriptFromFile(QWidget* page, QPlainTextEdit& box);
