/*
 * Shows a modal message box and maps how it ended to the numeric answers of DialogResult.
 * ButtonsOf is the one table from a button set to Qt standard buttons, answers and optional
 * labels; BuildMessageBox, OffersAnswer, EscapeAnswer and MessageBox all read it. MessageBox keeps
 * a ModalOpen alive for its whole run and, when scripted answers are active, returns theirs
 * without building a window.
 */
#include "platform/ui/MessageBox.h"

#include "platform/ui/DialogResult.h"
#include "platform/ui/ModalsOpen.h"
#include "platform/ui/ScriptedAnswers.h"
#include "platform/ui/TitleWidth.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace platform::ui {

namespace {

// One row of the table: the Qt button shown, the answer it yields, and a label only marked for
// translation, translated when the box is built.
struct ButtonAnswer {
    QMessageBox::StandardButton button;
    int answer;
    const char* label = nullptr; // the button's own text; none: the standard one
};

// The first row of each set becomes the default button when the requested default answer is not
// offered.
std::vector<ButtonAnswer> ButtonsOf(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return {{QMessageBox::Ok, IDOK}};
    case MessageButtons::OkCancel:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MessageButtons::YesNo:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MessageButtons::YesNoCancel:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MessageButtons::RetryCancel:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    case MessageButtons::AbortRetryIgnore:
        return {
            {QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MessageButtons::RetrySaveAsDiscardCancel:
        // Save stands for Save As and Discard for going on without saving; these labels replace
        // Qt's standard texts.
        return {{QMessageBox::Retry, IDRETRY, QT_TRANSLATE_NOOP("MessageBox", "&Retry")},
                {QMessageBox::Save, IDSAVEAS, QT_TRANSLATE_NOOP("MessageBox", "Save &As...")},
                {QMessageBox::Discard, IDDISCARD, QT_TRANSLATE_NOOP("MessageBox", "&Discard")},
                {QMessageBox::Cancel, IDCANCEL}};
    }
    // Reached only for a value outside the enum's cases.
    return {{QMessageBox::Ok, IDOK}};
}

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

// The answer of a box closed without a button: Cancel if offered, else No, else Ignore, else OK;
// YesNo gives IDNO, AbortRetryIgnore gives IDIGNORE.
int EscapeAnswer(MessageButtons buttons) {
    for (int preferred : {IDCANCEL, IDNO, IDIGNORE})
        if (OffersAnswer(buttons, preferred))
            return preferred;
    return IDOK;
}

bool OffersAnswer(MessageButtons buttons, int answer) {
    for (const ButtonAnswer& b : ButtonsOf(buttons))
        if (b.answer == answer)
            return true;
    return false;
}

QString MessageBoxCaption() {
    return QCoreApplication::translate("MessageBox", "Dorvane");
}

std::unique_ptr<QMessageBox> BuildMessageBox(QWidget* parent, const MessageBoxRequest& request) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(MessageBoxCaption());
    box->setIcon(IconOf(request.icon));
    box->setText(request.text);
    box->setTextFormat(Qt::PlainText);
    // All buttons go in with one call; QMessageBox then lays them out in its own order, not the
    // table's.
    QMessageBox::StandardButtons standard;
    const std::vector<ButtonAnswer> buttons = ButtonsOf(request.buttons);
    for (const ButtonAnswer& b : buttons)
        standard |= b.button;
    box->setStandardButtons(standard);
    for (const ButtonAnswer& b : buttons)
        if (b.label)
            box->button(b.button)->setText(QCoreApplication::translate("MessageBox", b.label));
    QMessageBox::StandardButton defaultButton = buttons.front().button;
    // A default answer the set does not offer leaves the first row's button as default.
    for (const ButtonAnswer& b : buttons)
        if (b.answer == request.defaultAnswer)
            defaultButton = b.button;
    box->setDefaultButton(defaultButton);
    // Only sets offering Cancel name an escape button; otherwise Escape is left to QMessageBox,
    // and an unmatched result falls back to EscapeAnswer.
    if (OffersAnswer(request.buttons, IDCANCEL))
        box->setEscapeButton(QMessageBox::Cancel);
    FitWidthToTitle(*box);
    return box;
}

int MessageBox(QWidget* parent, const QString& text, MessageIcon icon, MessageButtons buttons,
               int defaultAnswer) {
    const MessageBoxRequest request{text, icon, buttons, defaultAnswer};
    // Made before the scripted check, so its scope covers scripted answers as well as a shown box.
    const ModalOpen open;
    if (ScriptedAnswers* scripted = ScriptedAnswers::Active())
        return scripted->AnswerMessageBox(request);
    std::unique_ptr<QMessageBox> box = BuildMessageBox(parent, request);
    box->exec();
    QAbstractButton* clicked = box->clickedButton();
    // No clicked button gives NoButton, which matches no row, so EscapeAnswer decides.
    const QMessageBox::StandardButton chosen = clicked ? box->standardButton(clicked) : QMessageBox::NoButton;
    for (const ButtonAnswer& b : ButtonsOf(buttons))
        if (chosen == b.button)
            return b.answer;
    return EscapeAnswer(buttons);
}

} // namespace platform::ui
