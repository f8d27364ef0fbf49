/*
 * Thin wrappers over the platform message box that fix the icon and buttons for the task commands'
 * notices, yes/no questions and reports of success or failure.
 */
#include "app/CommandBoxes.h"

#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"

using namespace platform::ui;

void Notice(QWidget* parent, const QString& text) {
    MessageBox(parent, text, MessageIcon::Exclamation);
}

bool AskYes(QWidget* parent, const QString& text, bool withCancel) {
    // No, Cancel and a closed box all count as not Yes, so a caller cannot tell Cancel apart from
    // No.
    return MessageBox(parent, text, MessageIcon::Question,
                      withCancel ? MessageButtons::YesNoCancel : MessageButtons::YesNo) == IDYES;
}

void ShowResult(QWidget* parent, bool succeeded, const QString& success, const QString& failure) {
    MessageBox(parent, succeeded ? success : failure,
               succeeded ? MessageIcon::Information : MessageIcon::Stop);
}
