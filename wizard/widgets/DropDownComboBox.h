#pragma once
// A combo box that tells, just before its list opens, that the list is about to be shown, so the
// owner can fill it afresh from a server each time the user opens it.

#include <QComboBox>

class DropDownComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}

    void showPopup() override {
        emit DroppingDown();
        QComboBox::showPopup();
    }

signals:
    void DroppingDown();
};
