#pragma once
// The controls of both task name pages: the name (next to "Task Name"), the type text (next to
// "Task Type") and the comment (in the group "Comment"), and the name test they both make before
// storing.

#include <cstdint>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QString;
class QWidget;

struct TaskNameForm {
    static constexpr int kName = 1001;
    static constexpr int kTypeText = 1041;
    static constexpr int kComment = 1066;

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
