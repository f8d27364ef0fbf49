#pragma once
// A right-aligned edit that takes digits only, with up and down arrows (shown in the edit, and the
// arrow keys) stepping its number within a range (what an up-down control attached to an edit does).

#include <QLineEdit>

class QAction;

class DigitsEdit : public QLineEdit {
    Q_OBJECT
public:
    DigitsEdit(int maxLength, int minimum, int maximum, QWidget* parent = nullptr);

    // The arrows in the edit.
    QAction* StepUpArrow() const { return m_up; }
    QAction* StepDownArrow() const { return m_down; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // One step up (+1) or down (-1) from the number typed, kept within the range; nothing when the
    // edit is read-only, and nothing when the step would move the number against its direction (down
    // from below the range, up from above it).
    void Step(int step);

    int m_minimum, m_maximum;
    QAction* m_up;
    QAction* m_down;
};
