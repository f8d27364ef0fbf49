/*
 * Sends every file picker and dialog through one path that counts it as an open modal window
 * (ModalOpen) and, while ScriptedAnswers is active, takes the answer from it instead of showing a
 * window. Pick is the only place a picker runs. GetSaveFileName loops over the picker until a name
 * passes the default extension, the refusal and the replace question.
 */
#include "platform/ui/ModalRunner.h"

#include "platform/ui/DefaultExtension.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalsOpen.h"
#include "platform/ui/ScriptedAnswers.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>

namespace platform::ui {

namespace {

// The ModalOpen lives until the picker returns, so work queued with AfterModalsClose waits for it,
// scripted answers included. A cancelled single-name picker gives an empty string, which becomes
// an empty list, so every kind cancels the same way.
QStringList Pick(QWidget* parent, const FilePickerRequest& request) {
    const ModalOpen open;
    if (ScriptedAnswers* scripted = ScriptedAnswers::Active())
        return scripted->AnswerFilePicker(request);
    QString one;
    switch (request.kind) {
    case FilePickerKind::OpenFile:
        one = QFileDialog::getOpenFileName(parent, request.caption, request.folder, request.filter);
        break;
    case FilePickerKind::OpenFiles:
        return QFileDialog::getOpenFileNames(parent, request.caption, request.folder, request.filter);
    case FilePickerKind::SaveFile:
        one = QFileDialog::getSaveFileName(parent, request.caption, request.folder, request.filter, nullptr,
                                           request.asksBeforeReplacing ? QFileDialog::Options()
                                                                       : QFileDialog::DontConfirmOverwrite);
        break;
    case FilePickerKind::Folder:
        one = QFileDialog::getExistingDirectory(parent, request.caption, request.folder);
        break;
    }
    return one.isEmpty() ? QStringList() : QStringList{one};
}

QString PickOne(QWidget* parent, const FilePickerRequest& request) {
    const QStringList chosen = Pick(parent, request);
    return chosen.isEmpty() ? QString() : chosen.front();
}

// Something of that name is there, a link that leads nowhere too.
bool IsTaken(const QString& path) {
    // exists() follows a link to its target, so a dangling link is caught only by isSymLink.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool MayReplace(QWidget* parent, const QString& path) {
    const QString question =
        QCoreApplication::translate("ModalRunner", "%1 already exists.\nDo you want to replace it?")
            .arg(QFileInfo(path).fileName());
    // Only Yes replaces; a box closed without a choice counts as No (EscapeAnswer), so the picker
    // opens again.
    return MessageBox(parent, question, MessageIcon::Exclamation, MessageButtons::YesNo) == IDYES;
}

} // namespace

int RunModal(QDialog& dialog) {
    const ModalOpen open;
    ScriptedAnswers* scripted = ScriptedAnswers::Active();
    const int result = scripted ? scripted->AnswerDialog(dialog) : dialog.exec();
    return result == QDialog::Rejected ? IDCANCEL : result;
}

QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter) {
    return PickOne(parent, {FilePickerKind::OpenFile, caption, folder, filter});
}

QStringList GetOpenFileNames(QWidget* parent, const QString& caption, const QString& folder,
                             const QString& filter) {
    return Pick(parent, {FilePickerKind::OpenFiles, caption, folder, filter});
}

QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                        const QString& filter, const QString& defaultExtension,
                        const SaveNameRefusal& refusal) {
    QString start = proposed;
    for (;;) {
        // With a refusal, asksBeforeReplacing is false, so the picker says nothing about an
        // existing file; that check moves below the refusal.
        const QString typed = PickOne(parent, {FilePickerKind::SaveFile, caption, start, filter, !refusal});
        const QString named = WithDefaultExtension(typed, defaultExtension);
        if (refusal && !named.isEmpty()) {
            if (const QString refused = refusal(named); !refused.isEmpty()) {
                MessageBox(parent, refused, MessageIcon::Stop);
                start = named;
                continue;
            }
        }
        // The question is skipped only when the picker already asked, that is with no refusal and
        // no extension added. An empty name from a cancel is never taken, so it returns at once.
        // If "plan" is typed and the extended name exists, MayReplace asks, and No reopens the
        // picker on the extended name.
        if ((named == typed && !refusal) || !IsTaken(named) || MayReplace(parent, named))
            return named;
        start = named;
    }
}

QString GetExistingFolder(QWidget* parent, const QString& caption, const QString& folder) {
    return PickOne(parent, {FilePickerKind::Folder, caption, folder, {}});
}

} // namespace platform::ui
