#pragma once
// Whether the main window is shown or waits hidden in the notification area, and the sequence
// that shows it again (a tray click, the Show command, the hot key, a later program start): only
// a right login shows the window; every further request while the login is up does nothing, and
// a refused or cancelled login leaves the window hidden.

#include <functional>

class ShowSequence {
public:
    struct Steps {
        std::function<bool()> login;      // true when the user may see the window
        std::function<void()> showWindow; // shows it and removes the tray icon
        std::function<void()> bringToFront;
    };

    explicit ShowSequence(Steps steps) : m_steps(std::move(steps)) {}

    // True only while the window is shown (not while it waits hidden or its login is up).
    bool IsVisible() const { return m_state == State::Shown; }
    void MarkVisible() { m_state = State::Shown; }
    void MarkHidden() { m_state = State::Hidden; }

    // A tray click and the Show command: the sequence, while hidden.
    void OnTrayClickOrShowCommand() {
        if (m_state == State::Hidden)
            Run();
    }
    // A show request (hot key, later program start): to the front while shown, the sequence
    // while hidden, nothing while the login is up.
    void OnShowRequest() {
        if (m_state == State::Shown)
            m_steps.bringToFront();
        else if (m_state == State::Hidden)
            Run();
    }

private:
    enum class State { Hidden, LoggingIn, Shown };

    void Run() {
        m_state = State::LoggingIn;
        if (!m_steps.login()) {
            m_state = State::Hidden;
            return;
        }
        m_steps.showWindow();
        m_state = State::Shown;
        m_steps.bringToFront();
    }

    Steps m_steps;
    State m_state = State::Shown;
};
