#include "app/CAboutDlg.h"

#include "app/AppIcons.h"
#include "app/AppTexts.h"
#include "app/LinkLabel.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DesktopOpener.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ui::WithControlId;

CAboutDlg::CAboutDlg(platform::ui::DesktopOpener& opener, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CAboutDlg"));
    setWindowTitle(QStringLiteral("About"));
    setWindowIcon(AppIcon());

    auto* icon = WithControlId(new QLabel(this), kIconId);
    icon->setPixmap(AppIcon().pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto* name = new QLabel(QString::fromLatin1(texts::kAboutVersion), this);
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    name->setFont(bold);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    auto addLink = [&](int row, const char* label, const char* address, int id) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), this), row, 0);
        auto* link = WithControlId(new LinkLabel(QString::fromLatin1(address), this), id);
        link->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        connect(link, &LinkLabel::Activated, this, [&opener](const QString& url) { opener.OpenUrl(url); });
        grid->addWidget(link, row + 1, 0);
    };
    addLink(0, "Vantorel Software:", texts::kWebSiteAddress, kWebSiteId);
    grid->setRowMinimumHeight(2, 8);
    addLink(3, "Support Page:", texts::kSupportPageAddress, kSupportPageId);

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addSpacing(12);
    text->addLayout(grid);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    top->addLayout(text, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok =
        WithControlId(buttons->addButton(QStringLiteral("O&K"), QDialogButtonBox::AcceptRole), 1);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
