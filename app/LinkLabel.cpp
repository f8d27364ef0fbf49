/*
 * A blue, underlined, centred label showing a web address, with a hand cursor and the address as
 * its tooltip. A left-button release inside the label emits Activated with the label's current
 * text; opening the address is left to whoever connects to that signal.
 */
#include "app/LinkLabel.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(const QString& address, QWidget* parent) : QLabel(address, parent) {
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(colours);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setToolTip(address);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // The base handler runs first. The release position is then checked against the label's own
    // rect, so a press dragged off the label and released outside it emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Activated(text());
}
