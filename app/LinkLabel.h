#pragma once
// A web address shown as a link: blue text, the hand cursor over it, a click opens it.

#include <QLabel>

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& address, QWidget* parent = nullptr);

signals:
    void Activated(const QString& address);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
