#pragma once
// HelpViewer in a window of its own (one per program, reused) with a text browser that follows
// the links between topics; links to the web go to the desktop's browser. The window is titled
// after the topic ("Options - Dorvane Help") and opens whole on the screen of the active window,
// above the dialog it was asked from and open to input while that dialog runs (BesideModal.h).

#include "platform/desktop/HelpViewer.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QTextBrowser;

namespace platform::ui {

class BrowserHelpViewer : public HelpViewer {
public:
    // `helpFolder`: the folder of the topics; "index.html" there is the contents page.
    explicit BrowserHelpViewer(QString helpFolder);
    ~BrowserHelpViewer() override;

    void ShowTopic(const QString& topic) override;
    // The window, once a topic was shown (for tests and screenshots).
    QWidget* Window() const;
    QTextBrowser* Browser() const { return m_browser; }

private:
    // Makes the window and its browser; the window comes back.
    QWidget* MakeWindow();
    // Sized to the topics but never beyond the screen's free area, centred in it.
    void PlaceOnScreen(QWidget& window);

    QString m_helpFolder;
    QPointer<QWidget> m_window;
    QTextBrowser* m_browser = nullptr;
};

} // namespace platform::ui
