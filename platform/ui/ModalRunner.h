#pragma once
// Runs modal windows: dialogs and the file and folder pickers. Every modal window of the
// program goes through here, so a test can answer it (ScriptedAnswers) instead of a user.

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

namespace platform::ui {

// Shows the dialog modally and returns its result; a rejected dialog (Escape, the close box,
// QDialog::reject) returns IDCANCEL, an accepted one IDOK, and done(n) returns n.
int RunModal(QDialog& dialog);

// The pickers return the chosen path(s), or nothing when the user cancelled. `filter` uses
// Qt's form, "Tasks Files (*.tsk);;All Files (*)".
QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter);
QStringList GetOpenFileNames(QWidget* parent, const QString& caption, const QString& folder,
                             const QString& filter);
// The save picker: its answer with `defaultExtension` added when the typed name has none
// (DefaultExtension.h). The picker asks before it replaces the name as typed; a file that only the
// added extension names is asked about here ("... already exists. Do you want to replace it?"),
// and No opens the picker again on that name.
//
// With a refusal, the picker asks nothing itself: every name it answers is given to the refusal
// first, and a text it returns is said in a stop box and opens the picker again on that name; a
// name it lets pass that is taken is asked about here, the question coming after the refusal.
using SaveNameRefusal = std::function<QString(const QString& path)>;
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                        const QString& filter, const QString& defaultExtension,
                        const SaveNameRefusal& refusal = {});
QString GetExistingFolder(QWidget* parent, const QString& caption, const QString& folder);

} // namespace platform::ui
