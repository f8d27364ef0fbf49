/*
 * Asks once whether the program is to start at desktop login, with a "Don't ask me again" box. Yes
 * and No both write the box into the shared system options under g_SystemOptionsLock and save
 * them. Yes also sets RUN_BY_START and enables the login start for the path given to the
 * constructor, then accepts. No rejects and leaves the login start as it was. The Autostart object
 * is held by reference and has to outlive the dialog.
 */
#include "app/CAskAutoRunDlg.h"

#include "app/AppIcons.h"
#include "app/AppTexts.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/SaveDataFileOrSay.h"
#include "model/Globals.h"
#include "model/SystemOptionsFile.h"
#include "platform/desktop/Autostart.h"
#include "platform/desktop/HelpKey.h"
#include "platform/ui/ControlId.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using platform::ui::WithControlId;

namespace {

// Only marked for extraction here. The constructor's tr() looks the text up in the class's own
// context, which is why the marker uses "CAskAutoRunDlg".
constexpr const char* kQuestion = QT_TRANSLATE_NOOP(
    "CAskAutoRunDlg",
    "Do you want the program to start automatically when you log in to the desktop?\n\nIf No, "
    "you can set the option at the menu Tools->Options later.\n\nOr, the tasks can run without "
    "anyone logged in, as a service (the systemd unit \"dvnsvc\"). Please choose the menu "
    "Tools->Service.");

} // namespace

CAskAutoRunDlg::CAskAutoRunDlg(platform::ui::Autostart& autostart, QString program, QWidget* parent)
    : QDialog(parent), m_autostart(autostart), m_program(std::move(program)),
      m_dontAsk(WithControlId(new QCheckBox(tr("Don't ask me again"), this), kDontAskId)) {
    platform::ui::SetHelpTopic(this, QString::fromLatin1(help_topics::kRunning));
    setObjectName(QStringLiteral("CAskAutoRunDlg"));
    setWindowTitle(texts::AppText(texts::kMainTitle));
    setWindowIcon(AppIcon());

    auto* icon = WithControlId(new QLabel(this), kIconId);
    // Takes the size the style uses for message box icons, so the question icon matches a standard
    // message box.
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop);
    auto* text = new QLabel(tr(kQuestion), this);
    text->setWordWrap(true);
    // A minimum of about 60 average characters keeps the word-wrapped question from shrinking into
    // a narrow, tall column.
    text->setMinimumWidth(fontMetrics().averageCharWidth() * 60);

    auto* yes = WithControlId(new QPushButton(tr("&Yes"), this), kYesId);
    auto* no = WithControlId(new QPushButton(tr("&No"), this), kNoId);
    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, this, &CAskAutoRunDlg::OnYes);
    connect(no, &QPushButton::clicked, this, &CAskAutoRunDlg::OnNo);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(text, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_dontAsk);
    bottom->addStretch();
    bottom->addWidget(yes);
    bottom->addWidget(no);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Writes 1 or 0 from the check box while holding g_SystemOptionsLock; the lock is released when
// the function returns.
void CAskAutoRunDlg::StoreDontAsk() {
    platform::CriticalSectionLock lock(g_SystemOptionsLock);
    g_SystemOptions.NOT_ASK_AUTO_RUN = m_dontAsk->isChecked() ? 1 : 0;
}

void CAskAutoRunDlg::OnYes() {
    StoreDontAsk();
    {
        platform::CriticalSectionLock lock(g_SystemOptionsLock);
        g_SystemOptions.RUN_BY_START = 1;
    }
    // The save's result is not checked: the login start is enabled and the dialog accepts either
    // way.
    SaveSystemOptionsOrSay(this);
    m_autostart.Enable(m_program);
    accept();
}

void CAskAutoRunDlg::OnNo() {
    StoreDontAsk();
    // Stores only the check box; RUN_BY_START is left untouched.
    SaveSystemOptionsOrSay(this);
    reject();
}
