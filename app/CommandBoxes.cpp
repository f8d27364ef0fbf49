#include "app/CommandBoxes.h"

#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"

using namespace platform::ui;

void Notice(QWidget* parent, const std::string& text) {
    MessageBox(parent, QString::fromStdString(text), MessageIcon::Exclamation);
}

bool AskYes(QWidget* parent, const std::string& text, bool withCancel) {
    return MessageBox(parent, QString::fromStdString(text), MessageIcon::Question,
                      withCancel ? MessageButtons::YesNoCancel : MessageButtons::YesNo) == IDYES;
}

void ShowResult(QWidget* parent, bool succeeded, const std::string& success, const std::string& failure) {
    MessageBox(parent, QString::fromStdString(succeeded ? success : failure),
               succeeded ? MessageIcon::Information : MessageIcon::Stop);
}
