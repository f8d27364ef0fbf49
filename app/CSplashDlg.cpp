/*
 * Shows a frameless, always-on-top picture that closes by reject: when a single-shot timer fires
 * after it is shown, or on a left-button release. accept is empty, so Enter leaves it open.
 */
#include "app/CSplashDlg.h"

#include "app/AppIcons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

CSplashDlg::CSplashDlg(QWidget* parent, std::chrono::milliseconds closeAfter)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(SplashPicture()), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("CSplashDlg"));
    // Without a picture the size falls back to 480×300; otherwise the picture's size in
    // device-independent pixels keeps it the same on high-DPI screens.
    setFixedSize(m_picture.isNull() ? QSize(480, 300) : m_picture.deviceIndependentSize().toSize());
    m_timer->setSingleShot(true);
    m_timer->setInterval(closeAfter);
    connect(m_timer, &QTimer::timeout, this, &QDialog::reject);
}

void CSplashDlg::accept() {}

void CSplashDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The countdown starts when the window appears, not when it is built.
    m_timer->start();
}

void CSplashDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void CSplashDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        reject();
}
