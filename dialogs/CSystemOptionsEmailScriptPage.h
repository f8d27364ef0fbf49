#pragma once
// "Email Notice Script": the address of the web script called after a failed run.

#include "dialogs/COptionsPage.h"

namespace platform::ui {
class TextViewer;
}

class CSystemOptionsEmailScriptPage : public COptionsPage {
    Q_OBJECT
public:
    // `textViewer` shows the example script; without one the button is disabled.
    explicit CSystemOptionsEmailScriptPage(platform::ui::TextViewer* textViewer, QWidget* parent = nullptr);

    // The example script shipped beside the program.
    static QString ExampleScriptPath();

protected:
    void OnInitDialog() override;
    bool OnKillActive() override;

private:
    void OnViewExampleScript();

    platform::ui::TextViewer* m_textViewer;
};
