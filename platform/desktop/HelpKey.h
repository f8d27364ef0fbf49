#pragma once
// F1, the help key of every window: a window says which help topic it shows (SetHelpTopic), and
// F1 pressed anywhere in it shows that topic. A window without a topic of its own (a message box,
// a picker) shows the topic of the window it was opened from; a window without one in its whole
// line the fallback topic (the contents). One HelpKey per program watches the keys of every window.

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace platform::ui {

class HelpViewer;

// The topic F1 shows in the window: asked for at the moment of the press, so it can follow what
// the window shows (a task sheet's task type).
void SetHelpTopic(QWidget* window, std::function<QString()> topic);
void SetHelpTopic(QWidget* window, const QString& topic);
// The topic of the widget's window, else of the windows it was opened from; empty when none has one.
QString HelpTopicOf(const QWidget* widget);

class HelpKey : public QObject {
public:
    // Watches the keys of the whole application while it exists.
    HelpKey(HelpViewer& viewer, QString fallbackTopic, QObject* parent = nullptr);
    ~HelpKey() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HelpViewer& m_viewer;
    QString m_fallbackTopic;
};

} // namespace platform::ui
