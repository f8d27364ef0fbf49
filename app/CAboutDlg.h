#pragma once
// The About box: the program's name and version, what it does, and a link to the help shipped with it.

#include <QDialog>

namespace platform::ui {
class HelpViewer;
}

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kIconId = 128;
    static constexpr int kHelpId = 1120;

    explicit CAboutDlg(platform::ui::HelpViewer& help, QWidget* parent = nullptr);
};
