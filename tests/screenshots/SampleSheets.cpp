/*
 * Builds two standalone property sheets from hand-made sample pages to show the sheet layer
 * itself: a three-page wizard and a three-tab sheet. Every page is a SamplePage, which sets its
 * wizard buttons whenever it becomes active in wizard mode and leaves them alone in tab mode. Each
 * page lays out Qt widgets parented to it, tagging some with control ids through WithControlId.
 * The pages are created with new and handed to the sheet through AddPage in display order, and the
 * sheet goes back to the caller as a unique_ptr.
 */
#include "SampleSheets.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace screenshots {

namespace {

using platform::ui::PropertyPage;
using platform::ui::PropertySheet;
using platform::ui::WithControlId;

// A page that asks for the given wizard buttons whenever it is shown.
class SamplePage : public PropertyPage {
public:
    SamplePage(int id, const QString& caption, int buttons) : PropertyPage(id, caption), m_buttons(buttons) {}

protected:
    // The button request applies only to wizard sheets; tab sheets pass 0 and never reach
    // SetWizardButtons.
    bool OnSetActive() override {
        if (GetSheet()->GetMode() == PropertySheet::Mode::Wizard)
            GetSheet()->SetWizardButtons(m_buttons);
        return true;
    }

private:
    // A PSWIZB bit mask, such as Back | Finish on the summary page, or 0 on tab pages.
    int m_buttons;
};

QPixmap Watermark() {
    // A new pixmap's pixels are undefined, so the fill below covers the whole rectangle.
    QPixmap pixmap(164, 314);
    QPainter painter(&pixmap);
    // The gradient runs vertically, from the first colour at the top to the second at the bottom.
    QLinearGradient gradient(0, 0, 0, pixmap.height());
    gradient.setColorAt(0, QColor(0x2b, 0x57, 0x97));
    gradient.setColorAt(1, QColor(0x16, 0x2d, 0x50));
    painter.fillRect(pixmap.rect(), gradient);
    return pixmap;
}

PropertyPage* WelcomePage() {
    // The only page that asks for Next alone, and it hides the header so the title label stands in
    // for it.
    auto* page = new SamplePage(204, QStringLiteral("Welcome"), platform::ui::PSWIZB_NEXT);
    page->SetHeaderVisible(false);
    auto* title = new QLabel(QStringLiteral("Welcome to the Task Wizard"), page);
    QFont big = title->font();
    // Enlarges the title to one and a half times the label's default point size.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    auto* text = WithControlId(
        new QLabel(QStringLiteral("Create a new task to schedule Back up MySQL databases to SQL files.\n\n"
                                  "To continue, click Next."),
                   page),
        1041);
    text->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(title);
    // The gap under the title is one line of the title font's height.
    layout->addSpacing(title->fontMetrics().height());
    layout->addWidget(text);
    layout->addStretch();
    return page;
}

// The wizard passes Back | Next and the tab sheet passes 0.
PropertyPage* ServerPage(int buttons) {
    auto* page = new SamplePage(133, QStringLiteral("MySQL Server"), buttons);
    page->SetHeaderTitle(QStringLiteral("Source MySQL Server"));
    page->SetHeaderSubtitle(
        QStringLiteral("Enter the connection settings of the server whose databases are backed up."));
    auto* host = WithControlId(new QLineEdit(QStringLiteral("localhost"), page), 1011);
    auto* port = WithControlId(new QSpinBox(page), 1012);
    // The range is set before the value; QSpinBox's default maximum of 99 would otherwise clamp
    // 3306 down to 99.
    port->setRange(1, 65535);
    port->setValue(3306);
    auto* user = WithControlId(new QLineEdit(QStringLiteral("root"), page), 1013);
    auto* password = WithControlId(new QLineEdit(QStringLiteral("secret"), page), 1014);
    // The password "secret" is shown as mask characters.
    password->setEchoMode(QLineEdit::Password);
    auto* charset = WithControlId(new QComboBox(page), 1015);
    charset->addItems({QStringLiteral("utf8mb4"), QStringLiteral("latin1")});
    auto* layout = new QFormLayout(page);
    layout->addRow(QStringLiteral("&Host:"), host);
    layout->addRow(QStringLiteral("&Port:"), port);
    layout->addRow(QStringLiteral("&User name:"), user);
    layout->addRow(QStringLiteral("Pass&word:"), password);
    layout->addRow(QStringLiteral("&Character set:"), charset);
    layout->addRow(WithControlId(new QCheckBox(QStringLiteral("Use &compression"), page), 1016));
    layout->addRow(WithControlId(new QCheckBox(QStringLiteral("Use &SSL"), page), 1017));
    return page;
}

PropertyPage* SummaryPage() {
    // The last wizard page, so it offers Back and Finish instead of Next.
    auto* page = new SamplePage(211, QStringLiteral("Summary"),
                                platform::ui::PSWIZB_BACK | platform::ui::PSWIZB_FINISH);
    page->SetHeaderTitle(QStringLiteral("Task Summary"));
    page->SetHeaderSubtitle(QStringLiteral("Check the settings of the new task, then click Finish."));
    auto* summary = WithControlId(new QPlainTextEdit(page), 1100);
    summary->setReadOnly(true);
    summary->setPlainText(QStringLiteral("Task name: Nightly backup\r\nSource server: localhost:3306\r\n"
                                         "Databases: sakila, world\r\nSchedule: Every Day at 02:00"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(summary);
    return page;
}

PropertyPage* TaskTypePage() {
    auto* page = new SamplePage(225, QStringLiteral("Task Type"), 0);
    auto* layout = new QFormLayout(page);
    layout->addRow(QStringLiteral("Task &name:"),
                   WithControlId(new QLineEdit(QStringLiteral("Nightly backup"), page), 1001));
    layout->addRow(QStringLiteral("Task type:"),
                   new QLabel(QStringLiteral("Back up MySQL databases to SQL files"), page));
    auto* comment = WithControlId(new QPlainTextEdit(page), 1002);
    comment->setPlainText(QStringLiteral("Keeps seven days of dumps."));
    layout->addRow(QStringLiteral("&Description:"), comment);
    return page;
}

PropertyPage* SchedulePage() {
    auto* page = new SamplePage(229, QStringLiteral("Task Scheduler"), 0);
    auto* type = WithControlId(new QComboBox(page), 1030);
    type->addItems({QStringLiteral("Manual"), QStringLiteral("Every Day"), QStringLiteral("Every Week"),
                    QStringLiteral("Every Month"), QStringLiteral("Special Date"),
                    QStringLiteral("Minutes")});
    // Index 1 selects "Every Day" from the list above.
    type->setCurrentIndex(1);
    auto* time = WithControlId(new QTimeEdit(QTime(2, 0), page), 1031);
    auto* layout = new QFormLayout(page);
    layout->addRow(QStringLiteral("&Run:"), type);
    layout->addRow(QStringLiteral("&At:"), time);
    return page;
}

} // namespace

// Page order matters: main presses Next twice to go from the welcome page through the server page
// to the summary.
std::unique_ptr<PropertySheet> MakeSampleWizard() {
    auto sheet = std::make_unique<PropertySheet>(PropertySheet::Mode::Wizard, QStringLiteral("Task Wizard"));
    sheet->SetWatermark(Watermark());
    sheet->AddPage(WelcomePage());
    sheet->AddPage(ServerPage(platform::ui::PSWIZB_BACK | platform::ui::PSWIZB_NEXT));
    sheet->AddPage(SummaryPage());
    return sheet;
}

std::unique_ptr<PropertySheet> MakeSampleTabs() {
    auto sheet = std::make_unique<PropertySheet>(PropertySheet::Mode::Tabs,
                                                 QStringLiteral("Edit Task - Nightly backup"));
    sheet->AddPage(TaskTypePage());
    sheet->AddPage(ServerPage(0));
    sheet->AddPage(SchedulePage());
    return sheet;
}

} // namespace screenshots
