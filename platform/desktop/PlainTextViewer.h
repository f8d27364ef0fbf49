#pragma once
// TextViewer in a window of its own per file: a read-only plain-text view in a fixed-pitch
// font, the file's name as title, shown above and centred over the dialog it was asked from
// (BesideModal.h). Escape closes it; the window deletes itself when closed.

#include "platform/desktop/TextViewer.h"

#include <QPointer>
#include <QWidget>

namespace platform::ui {

class PlainTextViewer : public TextViewer {
public:
    ~PlainTextViewer() override;
    bool Open(const QString& file) override;
    // The window of the last file opened, while it is open.
    QWidget* LastWindow() const { return m_last.data(); }

private:
    QPointer<QWidget> m_last;
};

} // namespace platform::ui
