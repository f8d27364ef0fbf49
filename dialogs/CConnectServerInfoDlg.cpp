/*
 * Shows a failed-connection message next to the style's critical icon, with an OK button that
 * accepts and an optional button that opens the help page on connecting. The caller sets
 * m_strMessage between construction and the run. OnInitDialog, which runs once before the first
 * show, copies that text into the word-wrapped, mouse-selectable label and then resizes the window
 * to fit it. The dialog's own help topic and the button's topic are the same one.
 */
#include "dialogs/CConnectServerInfoDlg.h"

#include "dialogs/HelpTopics.h"
#include "platform/desktop/HelpKey.h"
#include "platform/desktop/HelpViewer.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using platform::ui::WithControlId;

CConnectServerInfoDlg::CConnectServerInfoDlg(platform::ui::HelpViewer* help, QWidget* parent)
    : CInitDialog(parent), m_help(help) {
    platform::ui::SetHelpTopic(this, QString::fromLatin1(help_topics::kHowToConnect));
    setWindowTitle(platform::ui::MessageBoxCaption());
    auto* icon = new QLabel(this);
    // The icon is drawn at the style's message-box icon size, so it matches the platform's
    // standard message boxes.
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);
    auto* message = WithControlId(new QLabel(this), kMessage);
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The minimum width sets where the text wraps, and so it also sets the height the wrapped text
    // needs.
    message->setMinimumWidth(360);

    auto* ok = WithControlId(new QPushButton(tr("O&K"), this), kOk);
    ok->setDefault(true);
    auto* howTo =
        WithControlId(new QPushButton(tr("&How to connect to a MySQL server"), this), kHowToConnect);
    // The button is only hidden when there is no viewer; OnHowToConnect checks the pointer again
    // before using it.
    howTo->setVisible(m_help != nullptr);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(howTo, &QPushButton::clicked, this, &CConnectServerInfoDlg::OnHowToConnect);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(message, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(howTo);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}

void CConnectServerInfoDlg::OnInitDialog() {
    // The text arrives only here because m_strMessage is assigned after the constructor has built
    // the label.
    platform::ui::FindControl<QLabel>(this, kMessage)->setText(m_strMessage);
    // The wrapped message decides the height.
    layout()->activate();
    // Activating the layout first makes it work out the wrapped label's height for the current
    // width before adjustSize reads the size hint.
    adjustSize();
}

void CConnectServerInfoDlg::OnHowToConnect() {
    if (m_help)
        m_help->ShowTopic(QString::fromLatin1(help_topics::kHowToConnect));
}
