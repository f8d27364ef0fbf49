#pragma once
// Whether the main window is shown or waits hidden in the notification area, and the sequence
// that shows it again (a tray click, the Show command, the hot key, a later program start): the
// window counts as shown from the first step, so further requests during the login do nothing; a
// refused login leaves it hidden.

#include <functional>

class ShowSequence {
public:
    struct Steps {
        std::function<bool()> login;      // true when the user may see the window
        std::function<void()> showWindow; // shows it and removes the tray icon
        std::function<void()> bringToFront;
    };

    explicit ShowSequence(Steps steps) : m_steps(std::move(steps)) {}

    bool IsVisible() const { return m_visible; }
    void MarkVisible() { m_visible = true; }
    void MarkHidden() { m_visible = false; }

    // A tray click and the Show command: the sequence, while hidden.
    void OnTrayClickOrShowCommand() {
        if (!m_visible)
            Run();
    }
    // A show request (hot key, later program start): to the front while shown, else the sequence.
    void OnShowRequest() {
        if (m_visible)
            m_steps.bringToFront();
        else
            Run();
    }

private:
    void Run() {
        m_visible = true;
        if (!m_steps.login()) {
            m_visible = false;
            return;
        }
        m_steps.showWindow();
        m_visible = true;
        m_steps.bringToFront();
    }

    Steps m_steps;
    bool m_visible = true;
};
