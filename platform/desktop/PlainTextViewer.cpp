#include "platform/desktop/PlainTextViewer.h"

#include "platform/desktop/BesideModal.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace platform::ui {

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
    window->resize(metrics.horizontalAdvance(QLatin1Char('x')) * 100, metrics.height() * 36);
    ShowBesideModal(window);
    m_last = window;
    return true;
}

} // namespace platform::ui
