#pragma once
// The controls of both task name pages: the name (1001, next to "Task Name"), the type text
// (1041, next to "Task Type") and the comment (1066, in the group "Comment"), and the name test
// they both make before storing.

#include <cstdint>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QString;
class QWidget;

struct TaskNameForm {
    QLineEdit* name = nullptr;
    QLabel* typeText = nullptr;
    QPlainTextEdit* comment = nullptr;
};

// Builds the controls into `page` (which gets their layout).
TaskNameForm BuildTaskNameForm(QWidget& page);

// Tests the typed name against the task list (skipping `ownIndex`); when it is refused, shows
// `emptyMessage` or the "already exists" message and puts the focus into the name box.
bool AcceptTaskName(const TaskNameForm& form, QWidget* owner, const QString& emptyMessage,
                    std::int32_t ownIndex);
