#pragma once
// What the "Work for" page shows when this account cannot use the data folder of all users: why,
// the administrator's commands in a box of their own (fixed-width, one command a line, never
// wrapped, selectable) with a button that copies them, and what the user does afterwards.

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
    // The width the commands box needs beyond the one it has to show every line whole; 0 when it
    // has it.
    int MissingCommandsWidth() const;

private:
    QLabel* m_reason;
    QPlainTextEdit* m_commands;
    QLabel* m_afterwards;
};
