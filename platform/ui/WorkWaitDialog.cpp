/*
 * Builds the wait dialog. Its constructor disables each enabled direct child widget of the waiting
 * window and filters that window's events, and the destructor undoes both. Escape or a close on
 * the waiting window, and Escape, a close or the Cancel button on this dialog, become
 * CancelRequested. The dialog itself appears only after kShowDelay.
 */
#include "platform/ui/WorkWaitDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace platform::ui {

WorkWaitDialog::WorkWaitDialog(QWidget* window, const QString& text)
    : QDialog(window ? window->window() : nullptr), m_window(window ? window->window() : nullptr) {
    setObjectName(QStringLiteral("WorkWaitDialog"));
    setWindowTitle(tr("Dorvane"));
    auto* label = new QLabel(text, this);
    auto* busy = new QProgressBar(this);
    // A range of 0 to 0 makes the bar an indefinite busy indicator.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QString::fromLatin1(kCancelName));
    connect(cancel, &QPushButton::clicked, this, &WorkWaitDialog::CancelRequested);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(busy);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    if (m_window) {
        for (QWidget* child : m_window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Children already disabled are skipped, so the destructor enables only what this
            // dialog disabled; separate windows and this dialog stay usable.
            if (child == this || child->isWindow() || !child->isEnabled())
                continue;
            child->setEnabled(false);
            m_disabled.emplace_back(child);
        }
        m_window->installEventFilter(this);
    }
    // The timer's context is this dialog, so it does not fire once the dialog is gone before the
    // delay.
    QTimer::singleShot(kShowDelay, this, [this] {
        show();
        raise();
    });
}

WorkWaitDialog::~WorkWaitDialog() {
    if (m_window)
        m_window->removeEventFilter(this);
    // QPointer turns null for a child deleted meanwhile, and such children are skipped.
    for (const QPointer<QWidget>& child : m_disabled)
        if (child)
            child->setEnabled(true);
}

bool WorkWaitDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            emit CancelRequested();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Escape in the dialog calls reject; it only asks to cancel and leaves the dialog open.
void WorkWaitDialog::reject() {
    emit CancelRequested();
}

void WorkWaitDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit CancelRequested();
}

} // namespace platform::ui
