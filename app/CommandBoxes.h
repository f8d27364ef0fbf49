#pragma once
// The boxes the task commands show, caption "Dorvane".

#include <QString>

class QWidget;

// An exclamation box with OK.
void Notice(QWidget* parent, const QString& text);
// A question with Yes and No (and Cancel when withCancel); true only for Yes.
bool AskYes(QWidget* parent, const QString& text, bool withCancel = false);
// The information box after success or the stop box after failure.
void ShowResult(QWidget* parent, bool succeeded, const QString& success, const QString& failure);
