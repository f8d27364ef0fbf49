#pragma once
// The wait cursor over a page while a handler loads, splits or stores: shown from construction
// until End or destruction, whichever comes first (End before a message box).

class QWidget;

class WaitCursorScope {
public:
    explicit WaitCursorScope(QWidget* window);
    ~WaitCursorScope();
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;

    void End();

private:
    QWidget* m_window;
    bool m_shown = true;
};
