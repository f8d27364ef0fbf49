/*
 * A line edit that takes digits only and has up and down arrow actions inside it. The constructor
 * installs a digits-only validator, the two arrow actions and a width limit. Both the actions and
 * the Up/Down keys go through Step, which reads the leading digits with LeadingDigitsValue and
 * writes back a number clamped to the range.
 */
#include "dialogs/DigitsEdit.h"

#include "dialogs/NumberText.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

// The plain arrow of the style (as a spin box draws it), as an icon for the edit.
QIcon ArrowIcon(const QWidget& edit, QStyle::PrimitiveElement arrow) {
    // The pixmap uses the style's small icon size, so the arrow is the same size as the other
    // action icons.
    const int size = edit.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &edit);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOption option;
    option.initFrom(&edit);
    option.rect = QRect(0, 0, size, size);
    // The arrow is always drawn in the enabled state, so its look does not depend on the edit's
    // state when the icon is made.
    option.state |= QStyle::State_Enabled;
    edit.style()->drawPrimitive(arrow, &option, &painter, &edit);
    return QIcon(pixmap);
}

} // namespace

DigitsEdit::DigitsEdit(int maxLength, int minimum, int maximum, QWidget* parent)
    : QLineEdit(parent), m_minimum(minimum), m_maximum(maximum) {
    setMaxLength(maxLength);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The validator accepts any run of digits, including an empty text, so the range is not
    // enforced while typing.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    m_down = addAction(ArrowIcon(*this, QStyle::PE_IndicatorArrowDown), QLineEdit::TrailingPosition);
    m_up = addAction(ArrowIcon(*this, QStyle::PE_IndicatorArrowUp), QLineEdit::TrailingPosition);
    m_down->setObjectName(QStringLiteral("stepDown"));
    m_up->setObjectName(QStringLiteral("stepUp"));
    connect(m_up, &QAction::triggered, this, [this] { Step(1); });
    connect(m_down, &QAction::triggered, this, [this] { Step(-1); });
    // Room for the digits and the two arrows.
    const qsizetype digits = QString::number(maximum).size();
    const int arrow = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + 6;
    // Worked width: a maximum of 99999 has 5 digits, so the width of eight zeros is measured, plus
    // 12 pixels, plus two arrows that are each 6 pixels wider than the small icon.
    setMaximumWidth(fontMetrics().horizontalAdvance(QString(digits + 3, u'0')) + 12 + 2 * arrow);
}

void DigitsEdit::Step(int step) {
    if (isReadOnly())
        return;
    // The value is capped at m_maximum + 1, so an overlong number steps down to m_maximum instead
    // of wrapping: with a maximum of 99999, "123456" reads as 100000 and one step down gives
    // 99999.
    const long long value = LeadingDigitsValue(text(), m_maximum);
    const long long stepped = std::clamp<long long>(value + step, m_minimum, m_maximum);
    // An arrow never moves the number the other way: down below the range and up above it leave it.
    if ((step < 0 && stepped > value) || (step > 0 && stepped < value))
        return;
    setText(QString::number(stepped));
}

void DigitsEdit::keyPressEvent(QKeyEvent* event) {
    // Only the Up and Down keys are handled here; every other key, and these two keys on a
    // read-only edit, get the line edit's own handling.
    const int step = event->key() == Qt::Key_Up ? 1 : event->key() == Qt::Key_Down ? -1 : 0;
    if (step == 0 || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    Step(step);
    event->accept();
}
