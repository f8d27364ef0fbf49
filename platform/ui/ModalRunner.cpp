#include "platform/ui/ModalRunner.h"

#include "platform/ui/DialogResult.h"
#include "platform/ui/ScriptedAnswers.h"

#include <QDialog>
#include <QFileDialog>

namespace platform::ui {

namespace {

QStringList Pick(QWidget* parent, const FilePickerRequest& request) {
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
        one = QFileDialog::getSaveFileName(parent, request.caption, request.folder, request.filter);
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

} // namespace

int RunModal(QDialog& dialog) {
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
                        const QString& filter) {
    return PickOne(parent, {FilePickerKind::SaveFile, caption, proposed, filter});
}

QString GetExistingFolder(QWidget* parent, const QString& caption, const QString& folder) {
    return PickOne(parent, {FilePickerKind::Folder, caption, folder, {}});
}

} // namespace platform::ui
