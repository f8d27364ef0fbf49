/*
 * Holds a page's template id, tab caption and wizard header texts; each header setter stores its
 * value and then asks the page's sheet, if any, to redraw it.
 */
#include "platform/ui/PropertyPage.h"

#include "platform/ui/PropertySheet.h"

namespace platform::ui {

PropertyPage::PropertyPage(int templateId, const QString& caption, QWidget* parent)
    : QWidget(parent), m_templateId(templateId), m_caption(caption) {}

void PropertyPage::SetHeaderTitle(const QString& title) {
    m_headerTitle = title;
    NotifySheet();
}

void PropertyPage::SetHeaderSubtitle(const QString& subtitle) {
    m_headerSubtitle = subtitle;
    NotifySheet();
}

void PropertyPage::SetHeaderVisible(bool visible) {
    m_headerVisible = visible;
    NotifySheet();
}

void PropertyPage::NotifySheet() {
    // m_sheet is null until AddPage and again after RemovePage, so a loose page only stores the
    // text.
    if (m_sheet)
        m_sheet->PageTextsChanged(this);
}

} // namespace platform::ui
