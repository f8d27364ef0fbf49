/*
 * Builds the About dialog in its constructor alone. The program icon sits at 64 px on the left,
 * the version text in bold at 1.2 times the label's font size, then a line on what the program
 * does and a grid with the help link, above a single OK button. Clicking the link opens
 * "index.html" through the HelpViewer passed in. The fixed size constraint makes the dialog take
 * exactly its layout's size, so the user cannot resize it.
 */
#include "app/CAboutDlg.h"

#include "app/AppIcons.h"
#include "app/AppTexts.h"
#include "app/LinkLabel.h"
#include "dialogs/HelpTopics.h"
#include "platform/desktop/HelpKey.h"
#include "platform/desktop/HelpViewer.h"
#include "platform/ui/ControlId.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ui::WithControlId;

CAboutDlg::CAboutDlg(platform::ui::HelpViewer& help, QWidget* parent) : QDialog(parent) {
    platform::ui::SetHelpTopic(this, QString::fromLatin1(help_topics::kContents));
    setObjectName(QStringLiteral("CAboutDlg"));
    setWindowTitle(tr("About Dorvane"));
    setWindowIcon(AppIcon());

    auto* icon = WithControlId(new QLabel(this), kIconId);
    icon->setPixmap(AppIcon().pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto* name = new QLabel(texts::AppText(texts::kAboutVersion), this);
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    name->setFont(bold);
    auto* purpose = new QLabel(tr("Backs up, copies, exports and restores MySQL and MariaDB "
                                  "databases\nby scheduled tasks."),
                               this);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    grid->addWidget(new QLabel(tr("Help installed with the program:"), this), 0, 0);
    auto* link = WithControlId(new LinkLabel(tr("Contents"), this), kHelpId);
    link->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The lambda keeps `help` by reference, so the HelpViewer has to outlive the dialog for as
    // long as the link can be clicked.
    connect(link, &LinkLabel::Activated, this, [&help] { help.ShowTopic(QStringLiteral("index.html")); });
    grid->addWidget(link, 1, 0);
    grid->addWidget(new QLabel(tr("More in Dorvane's source: docs/desktop-program.md"), this), 2, 0);

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addSpacing(8);
    text->addWidget(purpose);
    text->addSpacing(12);
    text->addLayout(grid);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    top->addLayout(text, 1);

    auto* buttons = new QDialogButtonBox(this);
    // OK gets control id 1. Its accepted signal ends the dialog through accept(), and being the
    // default button, Enter presses it.
    QPushButton* ok = WithControlId(buttons->addButton(tr("O&K"), QDialogButtonBox::AcceptRole), 1);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so the label texts and their
    // translations decide its size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
