#pragma once
// One page of a PropertySheet: a tab of a tabbed sheet or a step of a wizard. A page overrides
// the handlers it needs; the sheet calls them:
//   OnInitDialog   once, before the page is shown the first time (fill the controls here);
//   OnSetActive    every time the page becomes the active one (false: it is not entered);
//   OnKillActive   when the page is left (another tab, Next, Back, OK; false keeps the user on it);
//   OnWizardNext / OnWizardBack   wizard Next and Back: -1 stays, 0 goes to the next or previous
//                  page, any other value goes to the first page with that template id;
//   OnWizardFinish wizard Finish (false stays);
//   OnQueryCancel  Cancel, Escape or the close box (false keeps the sheet open);
//   OnOK / OnCancel after the sheet accepted OK or Cancel, on every page that was ever shown.

#include <QString>
#include <QWidget>

namespace platform::ui {

class PropertySheet;

class PropertyPage : public QWidget {
    Q_OBJECT
public:
    // `templateId` is the id of the page's window template (what OnWizardNext returns to jump
    // to it); `caption` is its tab label.
    PropertyPage(int templateId, const QString& caption, QWidget* parent = nullptr);

    int TemplateId() const { return m_templateId; }
    const QString& Caption() const { return m_caption; }
    // A new tab label; takes effect when the page is added to a sheet.
    void SetCaption(const QString& caption) { m_caption = caption; }

    // Wizard header above the page; an empty title shows the caption. A page without header
    // (a welcome or completion page) shows the sheet's watermark beside it instead.
    void SetHeaderTitle(const QString& title);
    void SetHeaderSubtitle(const QString& subtitle);
    void SetHeaderVisible(bool visible);
    QString HeaderTitle() const { return m_headerTitle.isEmpty() ? m_caption : m_headerTitle; }
    const QString& HeaderSubtitle() const { return m_headerSubtitle; }
    bool HeaderVisible() const { return m_headerVisible; }

    // The sheet the page was added to, or null.
    PropertySheet* GetSheet() const { return m_sheet; }
    // Whether OnInitDialog has run (the page has been shown at least once).
    bool IsCreated() const { return m_created; }

protected:
    virtual void OnInitDialog() {}
    virtual bool OnSetActive() { return true; }
    virtual bool OnKillActive() { return true; }
    virtual int OnWizardNext() { return 0; }
    virtual int OnWizardBack() { return 0; }
    virtual bool OnWizardFinish() { return true; }
    virtual bool OnQueryCancel() { return true; }
    virtual void OnOK() {}
    virtual void OnCancel() {}

private:
    friend class PropertySheet;
    void NotifySheet();

    int m_templateId;
    QString m_caption;
    QString m_headerTitle;
    QString m_headerSubtitle;
    bool m_headerVisible = true;
    PropertySheet* m_sheet = nullptr;
    bool m_created = false;
};

} // namespace platform::ui
