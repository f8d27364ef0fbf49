/*
 * Paints the task wizard's two pictures at run time: a tall gradient watermark with a faint clock
 * behind two database drums, and a small transparent header picture with one drum. Both use
 * DrawDrum and the same two blues.
 */
#include "wizard/widgets/WizardBitmaps.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kDeep(0x1d, 0x3f, 0x72);
const QColor kLight(0x3d, 0x7b, 0xc4);

// A database drum: a cylinder with two bands, in the rectangle, outlined in `ink`.
void DrawDrum(QPainter& painter, const QRectF& box, const QColor& body, const QColor& ink) {
    // The lid is 22% of the box height, which is 8.8 pixels for the header's 40-pixel box. The
    // sides start and end half a lid in, at the ellipses' middles.
    const qreal lid = box.height() * 0.22;
    QPainterPath side;
    side.moveTo(box.left(), box.top() + lid / 2);
    side.lineTo(box.left(), box.bottom() - lid / 2);
    // The bottom arc sweeps 180 degrees from the left side through the lowest point to the right.
    // arcTo takes whole degrees, while drawArc below takes sixteenths.
    side.arcTo(QRectF(box.left(), box.bottom() - lid, box.width(), lid), 180, 180);
    side.lineTo(box.right(), box.top() + lid / 2);
    // Pen width scales with the drum but never drops under one pixel: a width of 62 gives about
    // 2.6, and 36 gives 1.5.
    painter.setPen(QPen(ink, qMax<qreal>(1.0, box.width() / 24)));
    painter.setBrush(body);
    painter.drawPath(side);
    for (int band = 1; band <= 2; ++band) {
        // The bands split the height below the lid into thirds. For a box 84 high the lid is
        // 18.48, so the bands start 21.84 and 43.68 below the top.
        const qreal y = box.top() + (box.height() - lid) * band / 3;
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(box.left(), y, box.width(), lid), 180 * 16, 180 * 16);
    }
    // The lid is painted last and lighter, so it covers the top of the body path.
    painter.setBrush(body.lighter(125));
    painter.drawEllipse(QRectF(box.left(), box.top(), box.width(), lid));
}

} // namespace

QPixmap TaskWizardWatermark() {
    QPixmap pixmap(164, 314);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, pixmap.height());
    gradient.setColorAt(0, kLight);
    gradient.setColorAt(1, kDeep);
    painter.fillRect(pixmap.rect(), gradient);
    // A clock face behind two drums: scheduled copies of databases.
    painter.setPen(QPen(QColor(255, 255, 255, 70), 6));
    painter.setBrush(Qt::NoBrush);
    const QRectF face(22, 40, 120, 120);
    painter.drawEllipse(face);
    // The long hand points straight up and the short one toward the lower right, both from the
    // face's centre at (82, 100).
    painter.drawLine(face.center(), face.center() + QPointF(0, -42));
    painter.drawLine(face.center(), face.center() + QPointF(30, 12));
    DrawDrum(painter, QRectF(26, 170, 62, 84), QColor(0xe8, 0xee, 0xf6), kDeep);
    DrawDrum(painter, QRectF(78, 196, 62, 84), QColor(0xff, 0xd3, 0x6e), kDeep);
    return pixmap;
}

QPixmap TaskWizardHeaderBitmap() {
    QPixmap pixmap(48, 48);
    // A new QPixmap's contents are undefined, so it is cleared before the drum, which covers only
    // part of it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawDrum(painter, QRectF(6, 4, 36, 40), kLight, kDeep);
    return pixmap;
}
