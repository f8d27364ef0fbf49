/*
 * Builds a dialog of pages, either a tab widget with OK, Cancel and Help or a wizard stack with a
 * header, a watermark column and Back, Next, Finish, Cancel and Help. Only the chosen mode's
 * widgets exist, and many methods branch on m_tabs being null. m_pages and m_active are the
 * sheet's own record; the tab widget or stack only mirrors them, and the sheet changes it with
 * signals blocked, so only a user's tab choice reaches OnTabChosen. Every move between pages goes
 * through Activate. The Press methods check the button, ask the active page and the derived
 * sheet's hooks, and then end the dialog.
 */
#include "platform/ui/PropertySheet.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/TitleWidth.h"
#include "platform/ui/WizardHeader.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace platform::ui {

namespace {

// Template ids of the sheet's own buttons.
constexpr int kBackButtonId = 12323;
constexpr int kNextButtonId = 12324;
constexpr int kFinishButtonId = ID_WIZFINISH;

} // namespace

PropertySheet::PropertySheet(Mode mode, const QString& caption, QWidget* parent, int startPage)
    : QDialog(parent), m_mode(mode), m_startPage(startPage) {
    setWindowTitle(caption);
    setSizeGripEnabled(false);
    if (mode == Mode::Tabs)
        BuildTabs();
    else
        BuildWizard();
}

// With autoDefault off, a focused wizard button does not take over Enter; only UpdateWizardButtons
// sets the default, so Enter means Next or Finish.
QPushButton* PropertySheet::MakeButton(const QString& text, int id) {
    auto* button = WithControlId(new QPushButton(text, this), id);
    button->setAutoDefault(false);
    return button;
}

void PropertySheet::BuildTabs() {
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("pages"));
    connect(m_tabs, &QTabWidget::currentChanged, this, &PropertySheet::OnTabChosen);
    // The keys that switch tabs work wherever the focus is in the sheet, as a tab change by the
    // mouse does (the page being left is asked first).
    const std::pair<QKeySequence, int> switches[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    // step = step copies the binding because C++17 lambdas cannot capture a structured binding.
    for (const auto& [keys, step] : switches)
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, step = step] {
            // Adding count keeps the index non-negative: with three tabs and the first active, -1
            // gives (0 - 1 + 3) % 3 = 2. The change emits currentChanged, so OnTabChosen asks the
            // page being left.
            if (const int count = m_tabs->count(); count > 1)
                m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + count) % count);
        });

    // Buttons of our own text, as every other dialog has: the standard ones bring theme icons that
    // many desktops lack, and a Help without an access key lets Alt+H type into the focused field.
    auto* buttons = new QDialogButtonBox(this);
    m_ok = WithControlId(buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole), IDOK);
    m_cancel = WithControlId(buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole), IDCANCEL);
    m_help = WithControlId(buttons->addButton(tr("&Help"), QDialogButtonBox::HelpRole), IDHELP);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &PropertySheet::PressOk);
    connect(m_cancel, &QPushButton::clicked, this, &PropertySheet::PressCancel);
    connect(m_help, &QPushButton::clicked, this, &PropertySheet::PressHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(buttons);
}

void PropertySheet::BuildWizard() {
    m_header = new WizardHeader(this);
    m_watermark = new QLabel(this);
    m_watermark->setObjectName(QStringLiteral("watermark"));
    m_watermark->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_watermark->setVisible(false);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("pages"));

    // Header above the page; the watermark beside both. A page without header stands on the
    // base colour, as the header does.
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("wizardBody"));
    auto* body = new QGridLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    // The watermark spans both rows of column 0. Stretch on row 1 and column 1 gives all extra
    // room to the page, so the header and the watermark keep their own sizes.
    body->addWidget(m_watermark, 0, 0, 2, 1);
    body->addWidget(m_header, 0, 1);
    auto* pageBox = new QVBoxLayout;
    const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin) * 2;
    pageBox->setContentsMargins(margin, margin, margin, margin);
    pageBox->addWidget(m_stack, 1);
    body->addLayout(pageBox, 1, 1);
    body->setRowStretch(1, 1);
    body->setColumnStretch(1, 1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    m_back = MakeButton(tr("< &Back"), kBackButtonId);
    m_next = MakeButton(tr("&Next >"), kNextButtonId);
    m_finish = MakeButton(tr("&Finish"), kFinishButtonId);
    m_cancel = MakeButton(tr("Cancel"), IDCANCEL);
    m_help = MakeButton(tr("&Help"), IDHELP);
    connect(m_back, &QPushButton::clicked, this, &PropertySheet::PressBack);
    connect(m_next, &QPushButton::clicked, this, &PropertySheet::PressNext);
    connect(m_finish, &QPushButton::clicked, this, &PropertySheet::PressFinish);
    connect(m_cancel, &QPushButton::clicked, this, &PropertySheet::PressCancel);
    connect(m_help, &QPushButton::clicked, this, &PropertySheet::PressHelp);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_help);
    buttons->addStretch(1);
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(m_finish);
    buttons->addSpacing(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) * 2);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_body, 1);
    layout->addWidget(line);
    auto* buttonBox = new QWidget(this);
    buttonBox->setLayout(buttons);
    layout->addWidget(buttonBox);
    UpdateWizardButtons();
}

PropertySheet::~PropertySheet() {
    // Pages still held are deleted with the sheet's children after m_pages is gone; cutting their
    // destroyed handlers first keeps those handlers from searching a destroyed vector.
    for (PropertyPage* page : m_pages)
        disconnect(page, &QObject::destroyed, this, nullptr);
}

void PropertySheet::AddPage(PropertyPage* page) {
    if (!page || GetPageIndex(page) >= 0)
        return;
    page->m_sheet = this;
    m_pages.push_back(page);
    // A page destroyed while the sheet lives leaves it (pages are often members of a sheet).
    connect(page, &QObject::destroyed, this, [this, page] {
        if (const int index = GetPageIndex(page); index >= 0)
            m_pages.erase(m_pages.begin() + index);
    });
    if (m_tabs) {
        // Adding the first tab makes it current and emits currentChanged, which would activate a
        // page before the sheet is shown; the signal is blocked and the active index is put back
        // instead.
        const QSignalBlocker quiet(m_tabs);
        m_tabs->addTab(page, page->Caption());
        if (m_active >= 0)
            m_tabs->setCurrentIndex(m_active);
    } else {
        m_stack->addWidget(page);
        if (m_active >= 0)
            m_stack->setCurrentIndex(m_active);
    }
}

void PropertySheet::RemovePage(PropertyPage* page) {
    RemovePage(GetPageIndex(page));
}

void PropertySheet::RemovePage(int index) {
    PropertyPage* page = GetPage(index);
    if (!page)
        return;
    m_pages.erase(m_pages.begin() + index);
    if (m_tabs) {
        const QSignalBlocker quiet(m_tabs);
        m_tabs->removeTab(index);
    } else {
        m_stack->removeWidget(page);
    }
    disconnect(page, &QObject::destroyed, this, nullptr);
    // Unparenting hands the page back to the caller, and the sheet no longer deletes it.
    page->setParent(nullptr);
    page->m_sheet = nullptr;
    // The active index follows its page: removing index 1 while 3 is active leaves the same page
    // active at 2. Removing the active page leaves no page active, and no other page is activated.
    if (index < m_active)
        --m_active;
    else if (index == m_active)
        m_active = -1;
}

PropertyPage* PropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int PropertySheet::GetPageIndex(const PropertyPage* page) const {
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[static_cast<size_t>(i)] == page)
            return i;
    return -1;
}

int PropertySheet::FindPageIndex(int templateId) const {
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[static_cast<size_t>(i)]->TemplateId() == templateId)
            return i;
    return -1;
}

bool PropertySheet::SetActivePage(int index) {
    return Activate(index, true);
}

bool PropertySheet::Activate(int index, bool askCurrent) {
    PropertyPage* target = GetPage(index);
    if (!target)
        return false;
    if (index == m_active)
        return true;
    PropertyPage* current = GetActivePage();
    // askCurrent is false only for the first activation in showEvent, where there is no page to
    // leave. Either refusal leaves everything as it was.
    if (askCurrent && current) {
        PageLeaving(current);
        if (!current->OnKillActive() || !KeepsWhatPageStored(current, false))
            return false;
    }
    if (!target->m_created) {
        // m_created is set before OnInitDialog, so IsCreated is already true inside it.
        target->m_created = true;
        target->OnInitDialog();
    }
    const int previous = m_active;
    // m_active changes before OnSetActive so that GetActivePage is the target during the call. If
    // the target refuses, the previous page comes back without its OnSetActive. On the first
    // activation there is nothing to go back to, so a refusal is ignored.
    m_active = index;
    if (!target->OnSetActive() && previous >= 0) {
        m_active = previous;
        ShowActive();
        return false;
    }
    ShowActive();
    PageActivated(target);
    return true;
}

void PropertySheet::ShowActive() {
    if (m_tabs) {
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(m_active);
    } else {
        m_stack->setCurrentIndex(m_active);
        UpdateHeader();
        UpdateWizardButtons();
    }
    // nextInFocusChain is what follows the page in tab order; focus moves only if that widget lies
    // inside the page.
    if (PropertyPage* page = GetActivePage())
        if (QWidget* first = page->nextInFocusChain(); first && page->isAncestorOf(first))
            first->setFocus(Qt::TabFocusReason);
}

void PropertySheet::OnTabChosen(int index) {
    if (index == m_active)
        return;
    {
        // The page being left stays shown while it is asked, so that a refusal stands over it
        // rather than over the chosen tab, not yet filled.
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(m_active);
    }
    Activate(index, true);
}

void PropertySheet::PageTextsChanged(PropertyPage* page) {
    const int index = GetPageIndex(page);
    if (m_tabs && index >= 0)
        m_tabs->setTabText(index, page->Caption());
    if (m_header && index == m_active)
        UpdateHeader();
}

void PropertySheet::UpdateHeader() {
    const PropertyPage* page = GetActivePage();
    // With no active page the header is shown. The watermark appears only when the header is
    // hidden and a picture has been set.
    const bool header = !page || page->HeaderVisible();
    m_header->setVisible(header);
    if (page)
        m_header->SetTexts(page->HeaderTitle(), page->HeaderSubtitle());
    m_watermark->setVisible(!header && m_watermark->pixmap().isNull() == false);
    // A page without header stands on the base colour, as the header does.
    m_body->setBackgroundRole(header ? QPalette::Window : QPalette::Base);
    m_body->setAutoFillBackground(!header);
}

void PropertySheet::SetWizardButtons(int flags) {
    m_wizardButtons = flags;
    UpdateWizardButtons();
}

void PropertySheet::UpdateWizardButtons() {
    // In Tabs mode m_next is null and nothing happens. With PSWIZB_BACK | PSWIZB_DISABLEDFINISH,
    // Back is enabled, Next is hidden, and Finish shows disabled as the default button. Without
    // either finish flag, Finish is hidden and Next is the default.
    if (!m_next)
        return;
    const bool finish = (m_wizardButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
    m_back->setEnabled((m_wizardButtons & PSWIZB_BACK) != 0);
    m_next->setEnabled((m_wizardButtons & PSWIZB_NEXT) != 0);
    m_next->setVisible(!finish);
    m_finish->setVisible(finish);
    m_finish->setEnabled((m_wizardButtons & PSWIZB_FINISH) != 0);
    (finish ? m_finish : m_next)->setDefault(true);
    (finish ? m_next : m_finish)->setDefault(false);
}

void PropertySheet::SetWatermark(const QPixmap& watermark) {
    if (!m_watermark)
        return;
    m_watermark->setPixmap(watermark);
    // The picture's bottom colour goes on down to the buttons, so the column is filled whole.
    if (!watermark.isNull()) {
        QPalette palette = m_watermark->palette();
        // The bottom-left pixel's colour, painted by autoFillBackground, fills the label below its
        // top-aligned picture. A null pixmap keeps the last colour, and UpdateHeader hides the
        // watermark.
        palette.setColor(QPalette::Window, watermark.toImage().pixelColor(0, watermark.height() - 1));
        m_watermark->setPalette(palette);
        m_watermark->setAutoFillBackground(true);
    }
    UpdateHeader();
}

void PropertySheet::SetHeaderBitmap(const QPixmap& bitmap) {
    if (m_header)
        m_header->SetBitmap(bitmap);
}

void PropertySheet::SetHelpButtonVisible(bool visible) {
    m_help->setVisible(visible);
}

bool PropertySheet::Usable(const QPushButton* button) {
    // isHidden is true only after an explicit hide, unlike isVisible, so a button counts as usable
    // even before the sheet is first shown. The other mode's buttons are null and are never
    // usable.
    return button && !button->isHidden() && button->isEnabled();
}

void PropertySheet::PressBack() {
    Travel(m_back, &PropertyPage::OnWizardBack, -1);
}

void PropertySheet::PressNext() {
    Travel(m_next, &PropertyPage::OnWizardNext, +1);
}

void PropertySheet::Travel(const QPushButton* button, int (PropertyPage::*ask)(), int step) {
    PropertyPage* page = GetActivePage();
    if (!Usable(button) || !page)
        return;
    const int answer = (page->*ask)();
    if (answer == -1)
        return;
    // With template ids 100, 200 and 300 and the first page active, an answer of 0 goes to index 1
    // and 300 goes to index 2. Past the last page, or with an id no page has, GetPage gives null
    // and Activate does nothing.
    Activate(answer == 0 ? m_active + step : FindPageIndex(answer), true);
}

void PropertySheet::PressFinish() {
    PropertyPage* page = GetActivePage();
    if (!Usable(m_finish) || !page)
        return;
    // Finish calls neither OnKillActive nor the pages' OnOK; the dialog ends with ID_WIZFINISH
    // right after these two checks.
    if (page->OnWizardFinish() && KeepsWhatPageStored(page, true))
        done(ID_WIZFINISH);
}

void PropertySheet::PressOk() {
    PropertyPage* page = GetActivePage();
    // The checks stop at the first refusal: the button, the page's OnKillActive,
    // KeepsWhatPageStored with ending true, then CanEndWithOk. In Wizard mode m_ok is null, so
    // nothing happens.
    if (!Usable(m_ok) || (page && (!page->OnKillActive() || !KeepsWhatPageStored(page, true))) ||
        !CanEndWithOk())
        return;
    EndWith(IDOK, &PropertyPage::OnOK);
}

void PropertySheet::PressCancel() {
    PropertyPage* page = GetActivePage();
    if (!Usable(m_cancel) || (page && !page->OnQueryCancel()) || !CanEndWithCancel())
        return;
    EndWith(IDCANCEL, &PropertyPage::OnCancel);
}

void PropertySheet::EndWith(int result, void (PropertyPage::*hook)()) {
    // Pages never shown are skipped; the others get the hook in page order before done ends the
    // modal loop.
    for (PropertyPage* page : m_pages)
        if (page->m_created)
            (page->*hook)();
    done(result);
}

void PropertySheet::PressHelp() {
    emit HelpRequested();
}

void PropertySheet::accept() {
    // QDialog's own accept would close without asking; routing it here makes Enter and accept()
    // pass the same checks as the buttons.
    if (m_mode == Mode::Tabs)
        PressOk();
    else
        PressFinish();
}

void PropertySheet::reject() {
    PressCancel();
}

void PropertySheet::SetTitle(const QString& title) {
    setWindowTitle(title);
    WidenForTitle(title);
}

void PropertySheet::WidenForTitle(const QString& title) {
    // The width only grows and is capped at the available width of the sheet's screen; with no
    // screen it is not capped.
    int width = std::max(minimumWidth(), TitleBarWidth(*this, title));
    if (const QScreen* shown = screen())
        width = std::min(width, shown->availableGeometry().width());
    setMinimumWidth(width);
}

int PropertySheet::DoModal() {
    return RunModal(*this);
}

void PropertySheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // m_active is -1 only before the first activation or after the active page was removed, so a
    // later showing keeps the page the user left.
    if (m_active < 0 && !m_pages.empty()) {
        // The first size has room for the header and the largest page; keep it, so that the
        // window does not change size from page to page.
        if (!testAttribute(Qt::WA_Resized))
            resize(size());
        // A start page out of range falls back to the first; there is no current page to ask, and
        // its OnSetActive refusal is ignored.
        const int start = m_startPage >= 0 && m_startPage < GetPageCount() ? m_startPage : 0;
        Activate(start, false);
    }
}

} // namespace platform::ui
