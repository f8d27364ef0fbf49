#pragma once
// A right-aligned edit that takes digits only, with the up and down arrow keys stepping its
// number within a range (what an up-down control attached to an edit does).

#include <QLineEdit>

class DigitsEdit : public QLineEdit {
    Q_OBJECT
public:
    DigitsEdit(int maxLength, int minimum, int maximum, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_minimum, m_maximum;
};
