/*
 * Keeps a first-in, first-out queue of expected modal windows and answers them as the seams call
 * in. Each Expect call appends one entry, and each Answer call takes the front entry through Next,
 * which reports an empty queue or a wrong kind. The Answer call then checks the finer match: the
 * text and icon of a box, the name of a dialog, or the kind of a picker. A mismatch is reported
 * and gets the cancel-like reply, and the entry is used up either way. Instances stack through
 * g_active and m_previous.
 */
#include "platform/ui/ScriptedAnswers.h"

#include "platform/ui/DialogResult.h"

#include <QDialog>

namespace platform::ui {

namespace {

ScriptedAnswers* g_active = nullptr;

QString PickerName(FilePickerKind kind) {
    switch (kind) {
    case FilePickerKind::OpenFile:
        return QStringLiteral("open-file picker");
    case FilePickerKind::OpenFiles:
        return QStringLiteral("open-files picker");
    case FilePickerKind::SaveFile:
        return QStringLiteral("save-file picker");
    case FilePickerKind::Folder:
        return QStringLiteral("folder picker");
    }
    return {};
}

} // namespace

bool DialogHasName(const QDialog& dialog, const QString& name) {
    return name == QLatin1String(dialog.metaObject()->className()) || name == dialog.objectName();
}

ScriptedAnswers::ScriptedAnswers(FailureReporter report) : m_previous(g_active), m_report(std::move(report)) {
    g_active = this;
}

ScriptedAnswers::~ScriptedAnswers() {
    // Restores the previous instance only when this one is still the newest; destroying out of
    // order leaves g_active unchanged.
    if (g_active == this)
        g_active = m_previous;
}

ScriptedAnswers* ScriptedAnswers::Active() {
    return g_active;
}

void ScriptedAnswers::ExpectMessageBox(const QString& text, int answer, std::optional<MessageIcon> icon,
                                       std::function<void()> meanwhile) {
    m_queue.push_back({Kind::Box, text, answer, icon, {}, std::move(meanwhile), {}, {}});
}

void ScriptedAnswers::ExpectDialog(const QString& name, int result, DialogPlay play) {
    m_queue.push_back({Kind::Dialog, name, result, {}, std::move(play), {}, {}, {}});
}

void ScriptedAnswers::ExpectFilePicker(FilePickerKind kind, const QStringList& answer) {
    m_queue.push_back({Kind::Picker, PickerName(kind), 0, {}, {}, {}, kind, answer});
}

QStringList ScriptedAnswers::Pending() const {
    QStringList lines;
    for (const Expectation& e : m_queue)
        lines << Describe(e);
    return lines;
}

void ScriptedAnswers::Clear() {
    m_queue.clear();
    // Also forgets the recorded boxes, so Boxes() starts empty again.
    m_boxes.clear();
}

QString ScriptedAnswers::Describe(const Expectation& e) {
    switch (e.kind) {
    case Kind::Box:
        return QStringLiteral("message box \"%1\"").arg(e.text);
    case Kind::Dialog:
        return QStringLiteral("dialog %1").arg(e.text);
    case Kind::Picker:
        return e.text;
    }
    return {};
}

std::optional<ScriptedAnswers::Expectation> ScriptedAnswers::Next(Kind kind, const QString& shown) {
    if (m_queue.empty()) {
        m_report(QStringLiteral("unexpected %1").arg(shown));
        return std::nullopt;
    }
    // The front entry is popped before the kind is checked, so an entry of the wrong kind is used
    // up, and the next call compares against the entry behind it.
    Expectation next = std::move(m_queue.front());
    m_queue.pop_front();
    if (next.kind != kind) {
        m_report(QStringLiteral("expected %1, but got %2").arg(Describe(next), shown));
        return std::nullopt;
    }
    return next;
}

int ScriptedAnswers::AnswerMessageBox(const MessageBoxRequest& request) {
    // Recorded before any check, so Boxes() lists unexpected and mismatched boxes too.
    m_boxes.push_back(request);
    const QString shown = QStringLiteral("message box \"%1\"").arg(request.text);
    std::optional<Expectation> next = Next(Kind::Box, shown);
    if (!next)
        return EscapeAnswer(request.buttons);
    // The icon is compared only when the expectation gave one; with equal texts, the report adds
    // that the icon was another.
    if (next->text != request.text || (next->icon && *next->icon != request.icon)) {
        m_report(QStringLiteral("expected %1, but got %2%3")
                     .arg(Describe(*next), shown,
                          next->text == request.text ? QStringLiteral(" with another icon") : QString()));
        return EscapeAnswer(request.buttons);
    }
    // A scripted answer that the box has no button for is reported instead of returned.
    if (!OffersAnswer(request.buttons, next->answer)) {
        m_report(QStringLiteral("%1 offers no button for the answer %2").arg(shown).arg(next->answer));
        return EscapeAnswer(request.buttons);
    }
    if (next->meanwhile)
        next->meanwhile();
    return next->answer;
}

int ScriptedAnswers::AnswerDialog(QDialog& dialog) {
    const QString shown = QStringLiteral("dialog %1").arg(QLatin1String(dialog.metaObject()->className()));
    std::optional<Expectation> next = Next(Kind::Dialog, shown);
    if (!next || !DialogHasName(dialog, next->text)) {
        if (next)
            m_report(QStringLiteral("expected %1, but got %2").arg(Describe(*next), shown));
        // A dialog that does not match is ended with IDCANCEL at once, and no play runs on it.
        dialog.done(IDCANCEL);
        return IDCANCEL;
    }
    // The result is reset to 0 so that a play which closes the dialog leaves its own result; a
    // dialog the play left open is ended with the expected answer.
    dialog.setResult(0);
    dialog.show();
    if (next->play)
        next->play(dialog);
    if (dialog.isVisible())
        dialog.done(next->answer);
    return dialog.result();
}

QStringList ScriptedAnswers::AnswerFilePicker(const FilePickerRequest& request) {
    std::optional<Expectation> next = Next(Kind::Picker, PickerName(request.kind));
    if (!next)
        return {};
    if (next->picker != request.kind) {
        m_report(QStringLiteral("expected %1, but got %2").arg(Describe(*next), PickerName(request.kind)));
        return {};
    }
    // An empty list here is the scripted Cancel.
    return next->files;
}

} // namespace platform::ui
