/*
 * Builds a summary page once and fills it later by control id. The form adds labelled read-only
 * boxes tagged with ids, and the free functions find those boxes on the page again by id and set
 * their text.
 */
#include "wizard/sheets/SummaryForm.h"

#include "platform/ui/ControlId.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using platform::ui::FindControl;
using platform::ui::WithControlId;

// Once the group box takes m_form as its layout, Qt parents the form to the group, and the outer
// layout on the page holds the group, so the page owns everything built here.
SummaryForm::SummaryForm(QWidget& page, const QString& title) : m_form(new QFormLayout) {
    auto* outer = new QVBoxLayout(&page);
    auto* group = new QGroupBox(title);
    // A label goes above its box when the two do not fit side by side, so long labels do not
    // squeeze the box.
    m_form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    group->setLayout(m_form);
    outer->addWidget(group);
}

void SummaryForm::AddLine(int id, const QString& label) {
    auto* line = WithControlId(new QLineEdit, id);
    line->setReadOnly(true);
    // Text to read and copy from, not the place the page's focus starts.
    line->setFocusPolicy(Qt::ClickFocus);
    m_form->addRow(label, line);
}

void SummaryForm::AddText(int id, const QString& label) {
    auto* text = WithControlId(new QPlainTextEdit, id);
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Expanding both ways lets the multi-line box take the form's spare room.
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_form->addRow(label, text);
}

void SetSummaryLine(QWidget& page, int id, const QString& text) {
    // The result is used unchecked: `id` must name a box of this type on `page`.
    FindControl<QLineEdit>(&page, id)->setText(text);
}

void SetSummaryText(QWidget& page, int id, const QString& text) {
    QString shown = text;
    // Summary texts end lines with CR LF; the box is given bare LF line ends.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    FindControl<QPlainTextEdit>(&page, id)->setPlainText(shown);
}
