#pragma once
// What the "Work for" page shows when this account cannot use the data folder of all users: why,
// the administrator's commands in a box of their own (fixed-width, one command a line, a line too
// long for the box wrapped in it, selectable) with a button that copies them as they are, and what
// the user does afterwards.

#include "dialogs/AllUsersFolder.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;

class AllUsersFolderRefusalView : public QWidget {
    Q_OBJECT
public:
    explicit AllUsersFolderRefusalView(QWidget* parent = nullptr);

    // Shows the refusal; hides the view when it is empty.
    void Show(const AllUsersFolderRefusal& refusal);
    // Lets the commands box grow as tall as its lines (wrapped at the box's width once it is shown,
    // one command a line before) and a line to spare, and shrink to a few lines when the window
    // has no more room (it scrolls then).
    void FitCommandsHeight();
    // The height the view lacks to show its texts and every line of the commands whole.
    int MissingHeight() const;

private:
    QLabel* m_reason;
    QPlainTextEdit* m_commands;
    QLabel* m_afterwards;
};
