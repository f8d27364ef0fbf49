#pragma once
// The layout of the read-only view pages that show a task's settings as text: a group box with
// labelled single-line boxes and multi-line boxes, each carrying its control id.

#include <QString>

class QFormLayout;
class QWidget;

class SummaryForm {
public:
    // Lays out `page` with a group box of this title.
    SummaryForm(QWidget& page, const QString& title);

    // A read-only single-line box with its label.
    void AddLine(int id, const QString& label);
    // A read-only multi-line box with a vertical scroll bar, taking the room that is left.
    void AddText(int id, const QString& label);

private:
    QFormLayout* m_form;
};

// Puts a text into the line or multi-line box `id` of `page` ("\r\n" ends a line).
void SetSummaryLine(QWidget& page, int id, const QString& text);
void SetSummaryText(QWidget& page, int id, const QString& text);
