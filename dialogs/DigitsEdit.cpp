#include "dialogs/DigitsEdit.h"

#include "dialogs/NumberText.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include <algorithm>

DigitsEdit::DigitsEdit(int maxLength, int minimum, int maximum, QWidget* parent)
    : QLineEdit(parent), m_minimum(minimum), m_maximum(maximum) {
    setMaxLength(maxLength);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    const qsizetype digits = QString::number(maximum).size();
    setMaximumWidth(fontMetrics().horizontalAdvance(QString(digits + 3, u'0')) + 12);
}

void DigitsEdit::keyPressEvent(QKeyEvent* event) {
    const int step = event->key() == Qt::Key_Up ? 1 : event->key() == Qt::Key_Down ? -1 : 0;
    if (step == 0 || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const long long value = LeadingDigitsValue(text(), m_maximum);
    const long long next = std::clamp<long long>(value + step, m_minimum, m_maximum);
    setText(QString::number(next));
    event->accept();
}
