#pragma once
// Folder texts around the folder picker: the folder to start in, and the text a chosen folder
// is written back as (folder strings of the program end in '/').

#include <QString>

class QWidget;

// The text of an edit as the folder the picker starts in: a trailing '/' is dropped unless the
// text is the root itself.
QString FolderToPreselect(const QString& text);
// A chosen folder with '/' appended when it is not empty and does not end in one.
QString ChosenFolderText(const QString& folder);
// Runs the folder picker from the text of an edit; the chosen folder, or nothing on Cancel.
QString PickFolder(QWidget* parent, const QString& caption, const QString& editText);
