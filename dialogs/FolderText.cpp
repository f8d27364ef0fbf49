/*
 * Converts between the program's folder strings, which end in '/', and the plain folders the
 * picker takes and returns.
 */
#include "dialogs/FolderText.h"

#include "platform/ui/ModalRunner.h"

QString FolderToPreselect(const QString& text) {
    // Example: "/data/" becomes "/data", while "/" alone stays the root.
    if (text.size() > 1 && text.endsWith(u'/'))
        return text.left(text.size() - 1);
    return text;
}

QString ChosenFolderText(const QString& folder) {
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        return folder + u'/';
    return folder;
}

QString PickFolder(QWidget* parent, const QString& caption, const QString& editText) {
    const QString chosen = platform::ui::GetExistingFolder(parent, caption, FolderToPreselect(editText));
    // An empty result from the picker stays empty instead of becoming "/".
    return chosen.isEmpty() ? QString() : ChosenFolderText(chosen);
}
