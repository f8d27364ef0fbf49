#include "platform/ui/TitleWidth.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace platform::ui {

namespace {

// The window icon, the close, maximise and minimise buttons and the gaps around the title text.
constexpr int kTitleBarDecoration = 170;

} // namespace

int TitleBarWidth(const QWidget& window, const QString& title) {
    QFont font = window.font();
    font.setBold(true); // most window managers draw titles bold
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarDecoration;
}

void FitWidthToTitle(QWidget& window) {
    const int width = TitleBarWidth(window, window.windowTitle());
    if (window.minimumWidth() < width)
        window.setMinimumWidth(width);
}

void FitWidthToTitle(QMessageBox& box) {
    // QMessageBox sets its own size from its grid: a spacer across the grid widens it.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(
        new QSpacerItem(TitleBarWidth(box, box.windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
        grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace platform::ui
