#pragma once
// A dialog of pages in one of two modes:
//   Tabs:   a tab per page with OK, Cancel and Help (no Apply). A tab change asks the current
//           page's OnKillActive first; OK asks only the current page's OnKillActive and then
//           the sheet's CanEndWithOk, calls OnOK of every page that was ever shown and ends
//           with IDOK. A page never opened is never asked to store anything.
//   Wizard: one page at a time with Back, Next, Finish, Cancel and Help, a header with the
//           page's title and subtitle (or the watermark for a page without header). Next asks
//           OnWizardNext (-1 stays, 0 the next page, else the page of that template id), then
//           the page's OnKillActive; Back likewise with OnWizardBack; Finish asks OnWizardFinish
//           and ends with ID_WIZFINISH. Pages choose the buttons with SetWizardButtons.
// In both modes Cancel (also Escape and the close box) asks the current page's OnQueryCancel and
// then the sheet's CanEndWithCancel,
// calls OnCancel of every page ever shown and ends with IDCANCEL. A page's OnInitDialog runs
// once before it is first shown, OnSetActive every time it is shown. The Help button emits
// HelpRequested (F1 is the program's help key, platform/desktop/HelpKey.h). Pages are added, and removed,
// before the sheet is shown. The sheet deletes the pages it still holds when it goes; a page destroyed
// earlier (a member of a derived sheet) leaves the sheet by itself.

#include "platform/ui/DialogResult.h"
#include "platform/ui/PropertyPage.h"

#include <QDialog>
#include <QPixmap>

#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace platform::ui {

class WizardHeader;

class PropertySheet : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Tabs, Wizard };

    PropertySheet(Mode mode, const QString& caption, QWidget* parent = nullptr, int startPage = 0);
    ~PropertySheet() override;

    Mode GetMode() const { return m_mode; }

    void AddPage(PropertyPage* page);
    void RemovePage(PropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    PropertyPage* GetPage(int index) const;
    int GetPageIndex(const PropertyPage* page) const; // -1 when not in the sheet
    // The first page with this template id, -1 when none.
    int FindPageIndex(int templateId) const;

    PropertyPage* GetActivePage() const { return GetPage(m_active); }
    int GetActiveIndex() const { return m_active; }
    // Makes another page active as a user's tab click or Next would: the current page may
    // refuse (OnKillActive) and the new one may refuse (OnSetActive). Returns whether it moved.
    bool SetActivePage(int index);
    bool SetActivePage(PropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

    // The window title (what the pages call the sheet's title), with the sheet made wide enough to
    // show it whole (as far as the screen allows).
    void SetTitle(const QString& title);
    // PSWIZB_BACK | PSWIZB_NEXT | PSWIZB_FINISH | PSWIZB_DISABLEDFINISH; wizard mode only.
    void SetWizardButtons(int flags);
    void SetWatermark(const QPixmap& watermark);
    void SetHeaderBitmap(const QPixmap& bitmap);
    void SetHelpButtonVisible(bool visible);

    // The buttons as the user presses them; a hidden or disabled button does nothing.
    void PressBack();
    void PressNext();
    void PressFinish();
    void PressOk();
    void PressCancel();
    void PressHelp();

    // Runs the sheet modally (through RunModal, so tests can answer it).
    int DoModal();

    // Called by a page whose caption or header texts changed.
    void PageTextsChanged(PropertyPage* page);

    void accept() override; // OK (tabs) or Finish (wizard)
    void reject() override; // Cancel

signals:
    void HelpRequested();

protected:
    void showEvent(QShowEvent* event) override;
    // Tabs: asked after the current page accepted OK; false keeps the sheet open (the sheet shows
    // why). The default accepts.
    virtual bool CanEndWithOk() { return true; }
    // Asked after the current page accepted Cancel (also Escape and the close box); false keeps the
    // sheet open. The default accepts.
    virtual bool CanEndWithCancel() { return true; }
    // Asked after the active page accepted being left (OnKillActive: a tab change, Next, Back, OK)
    // or Finish (OnWizardFinish), so after it stored what it shows; `ending` for OK and Finish.
    // False keeps the page active (the sheet says why). The default accepts.
    virtual bool KeepsWhatPageStored(PropertyPage* /*page*/, bool /*ending*/) { return true; }
    // Told each time a page has become the active one and is shown (its OnSetActive accepted), and
    // each time the active page is about to be asked to be left for another (before its OnKillActive).
    virtual void PageActivated(PropertyPage* /*page*/) {}
    virtual void PageLeaving(PropertyPage* /*page*/) {}
    // Makes the sheet wide enough to show `title` whole in its title bar, as far as the screen
    // allows (SetTitle does it for the title it sets).
    void WidenForTitle(const QString& title);

private:
    void BuildTabs();
    void BuildWizard();
    QPushButton* MakeButton(const QString& text, int id);
    bool Activate(int index, bool askCurrent);
    void ShowActive();
    void UpdateWizardButtons();
    void UpdateHeader();
    void OnTabChosen(int index);
    // Back or Next: the page's answer -1 stays, 0 moves by `step`, else goes to that page id.
    void Travel(const QPushButton* button, int (PropertyPage::*ask)(), int step);
    void EndWith(int result, void (PropertyPage::*hook)());
    static bool Usable(const QPushButton* button);

    Mode m_mode;
    std::vector<PropertyPage*> m_pages;
    int m_active = -1;
    int m_startPage;
    int m_wizardButtons = PSWIZB_BACK | PSWIZB_NEXT;
    QTabWidget* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    WizardHeader* m_header = nullptr;
    QLabel* m_watermark = nullptr;
    QWidget* m_body = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_finish = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_help = nullptr;
};

} // namespace platform::ui
