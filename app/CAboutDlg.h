#pragma once
// The About box: the program's name and version and the links to the maker's pages.

#include <QDialog>

namespace platform::ui {
class DesktopOpener;
}

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kIconId = 128;
    static constexpr int kWebSiteId = 1120;
    static constexpr int kSupportPageId = 1305;

    explicit CAboutDlg(platform::ui::DesktopOpener& opener, QWidget* parent = nullptr);
};
