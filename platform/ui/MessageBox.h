#pragma once
// The program's one message box: caption "Dorvane", an icon and a set of buttons; returns the
// button the user chose (IDOK, IDCANCEL, IDYES, IDNO, ...). While a test has scripted answers
// installed (ScriptedAnswers), the box is not shown and the scripted answer comes back.

#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

namespace platform::ui {

enum class MessageIcon { None, Information, Exclamation, Stop, Question };

enum class MessageButtons {
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
    RetryCancel,
    AbortRetryIgnore,
    // Retry, "Save As..." (IDSAVEAS), "Discard" (IDDISCARD) and Cancel: what a failed save offers.
    RetrySaveAsDiscardCancel
};

// The caption of every message box: "Dorvane".
QString MessageBoxCaption();

struct MessageBoxRequest {
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    int defaultAnswer = 0; // the button Enter chooses; 0: the first
};

int MessageBox(QWidget* parent, const QString& text, MessageIcon icon,
               MessageButtons buttons = MessageButtons::Ok, int defaultAnswer = 0);

// The box MessageBox shows, built but not run (for the real path and for screenshots).
std::unique_ptr<QMessageBox> BuildMessageBox(QWidget* parent, const MessageBoxRequest& request);

// The answer that counts when a box is closed without a choice: Cancel, else No, else OK.
int EscapeAnswer(MessageButtons buttons);

// Whether `answer` is one of the buttons of `buttons`.
bool OffersAnswer(MessageButtons buttons, int answer);

} // namespace platform::ui
