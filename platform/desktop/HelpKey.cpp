/*
 * Maps F1 to a help topic. Each window can hold a named child object that yields its topic, and an
 * application-wide event filter catches F1. The filter looks up the topic through the focused
 * widget's window and the windows above it, and shows it or the fallback topic in the HelpViewer.
 */
#include "platform/desktop/HelpKey.h"

#include "platform/desktop/HelpViewer.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace platform::ui {

namespace {

constexpr const char* kTopicName = "helpTopic";

// A child of the window that knows its topic.
class HelpTopicSource : public QObject {
public:
    HelpTopicSource(QWidget* window, std::function<QString()> topic)
        : QObject(window), m_topic(std::move(topic)) {
        setObjectName(QString::fromLatin1(kTopicName));
    }
    QString Topic() const { return m_topic(); }

private:
    std::function<QString()> m_topic;
};

// The object name is given only to HelpTopicSource children, which is what makes the static_cast
// hold. The result is null when the window has none.
const HelpTopicSource* SourceOf(const QWidget* window) {
    const QObject* found =
        window->findChild<QObject*>(QString::fromLatin1(kTopicName), Qt::FindDirectChildrenOnly);
    return static_cast<const HelpTopicSource*>(found);
}

} // namespace

void SetHelpTopic(QWidget* window, std::function<QString()> topic) {
    // The old source is deleted first, so each window keeps one topic; deleting null does nothing.
    delete SourceOf(window);
    new HelpTopicSource(window, std::move(topic));
}

void SetHelpTopic(QWidget* window, const QString& topic) {
    SetHelpTopic(window, [topic] { return topic; });
}

QString HelpTopicOf(const QWidget* widget) {
    // The search moves from each window to the window of its parent widget. A dialog parented to a
    // main window with no topic of its own therefore reaches the main window's topic.
    for (const QWidget* window = widget ? widget->window() : nullptr; window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        if (const HelpTopicSource* source = SourceOf(window))
            return source->Topic();
    }
    return {};
}

HelpKey::HelpKey(HelpViewer& viewer, QString fallbackTopic, QObject* parent)
    : QObject(parent), m_viewer(viewer), m_fallbackTopic(std::move(fallbackTopic)) {
    // A filter on the application sees the events of every object before the object itself does.
    QCoreApplication::instance()->installEventFilter(this);
}

HelpKey::~HelpKey() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only a plain F1 counts; Shift+F1 and other combinations pass through.
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    const QString topic = HelpTopicOf(static_cast<QWidget*>(watched));
    m_viewer.ShowTopic(topic.isEmpty() ? m_fallbackTopic : topic);
    // Returning true consumes the key press, so the focused widget never receives it.
    return true;
}

} // namespace platform::ui
