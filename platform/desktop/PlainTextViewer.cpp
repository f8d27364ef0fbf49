/*
 * Opens each text file in a new top-level window of its own. Open reads the whole file as UTF-8,
 * builds a read-only view in the fixed-pitch font sized to about 100 by 36 characters, places it
 * with PlaceOver and shows it through ShowBesideModal. EscapeCloses is installed as the window's
 * own event filter. The window deletes itself on close, which also empties the QPointer behind
 * LastWindow.
 */
#include "platform/desktop/PlainTextViewer.h"

#include "platform/desktop/BesideModal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace platform::ui {

namespace {

// Closes the window it watches on an Escape that nothing inside the window took.
class EscapeCloses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only an Escape key press on a widget is handled; every other event passes on with false,
        // and the widget check makes the cast below valid.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape ||
            !watched->isWidgetType())
            return false;
        static_cast<QWidget*>(watched)->close();
        // True consumes the key, so it does not reach the dialog underneath as well.
        return true;
    }
};

// Centres the window over the window it was asked from, inside that screen's free area with room
// for the title bar above it.
void PlaceOver(QWidget* window, const QWidget* over) {
    if (!over)
        return;
    const QScreen* screen = over->screen();
    if (!screen)
        return;
    const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QRect free = screen->availableGeometry().adjusted(0, titleBar, 0, 0);
    // The window first shrinks to the free area, so each clamp below gets a range whose lower end
    // is not above its upper end.
    window->resize(window->size().boundedTo(free.size()));
    QRect place(QPoint(), window->size());
    place.moveCenter(over->frameGeometry().center());
    // QRect's right() is left + width - 1, hence the + 1: with a free area from x 0 to 1919 and a
    // width of 800, the left edge may lie between 0 and 1120.
    place.moveLeft(std::clamp(place.left(), free.left(), free.right() + 1 - place.width()));
    place.moveTop(std::clamp(place.top(), free.top(), free.bottom() + 1 - place.height()));
    window->move(place.topLeft());
}

} // namespace

PlainTextViewer::~PlainTextViewer() = default;

bool PlainTextViewer::Open(const QString& file) {
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(input.readAll());

    auto* window = new QWidget(nullptr, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("textViewer"));
    window->setWindowTitle(
        QCoreApplication::translate("PlainTextViewer", "%1 - Dorvane").arg(QFileInfo(file).fileName()));
    auto* view = new QPlainTextEdit(window);
    view->setObjectName(QStringLiteral("text"));
    view->setReadOnly(true);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->setPlainText(text);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    const QFontMetrics metrics(view->font());
    // 100 widths of 'x' by 36 line heights of the fixed font; PlaceOver may still shrink this to
    // fit the screen.
    window->resize(metrics.horizontalAdvance(QLatin1Char('x')) * 100, metrics.height() * 36);
    // Escape closes it, as it closes the dialogs it stands over.
    window->installEventFilter(new EscapeCloses(window));
    // An active modal dialog is preferred over the active window, so the viewer centres over the
    // dialog it was opened from.
    QWidget* over = QApplication::activeModalWidget();
    PlaceOver(window, over ? over : QApplication::activeWindow());
    ShowBesideModal(window);
    m_last = window;
    return true;
}

} // namespace platform::ui
