#pragma once
// The picture shown while the program starts: it closes itself after three seconds, on a click
// or on Escape, never on Enter.

#include <QDialog>

#include <chrono>

class QTimer;

class CSplashDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kCloseAfter{3000};

    explicit CSplashDlg(QWidget* parent = nullptr, std::chrono::milliseconds closeAfter = kCloseAfter);

    QTimer* CloseTimer() const { return m_timer; }

    void accept() override; // Enter does nothing

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPixmap m_picture;
    QTimer* m_timer;
};
