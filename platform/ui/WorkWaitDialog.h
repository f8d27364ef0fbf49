#pragma once
// What a window shows while it waits for work on another thread (WaitForWork.h): its contents are
// disabled at once and it takes neither close nor Escape; after a moment this small window appears
// over it with a line of text, a busy bar and Cancel. Cancel, Escape or closing this window ask to
// end the wait (CancelRequested). The window's contents are enabled again when this object goes.

#include <QDialog>
#include <QPointer>

#include <chrono>
#include <vector>

namespace platform::ui {

class WorkWaitDialog : public QDialog {
    Q_OBJECT
public:
    // How long a wait goes on before this window shows: short waits only disable the contents.
    static constexpr std::chrono::milliseconds kShowDelay{300};
    // The Cancel button's object name.
    static constexpr const char* kCancelName = "WorkWaitCancel";

    // `window` is any widget of the waiting window (null: nothing to disable, no parent).
    WorkWaitDialog(QWidget* window, const QString& text);
    ~WorkWaitDialog() override;

signals:
    void CancelRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<QWidget> m_window;
    std::vector<QPointer<QWidget>> m_disabled;
};

} // namespace platform::ui
