#pragma once
// A tree with three-state check marks (TreeCheckStates.h): a click on an item's check box, or
// Space on the current item, toggles it, and the change spreads down to its descendants and up
// to its ancestors. A click elsewhere on an item only selects it. Items get their marks from
// their owner through SetCheckState; the tree never toggles a mark by itself otherwise.

#include <QTreeWidget>

class CMutiTreeCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CMutiTreeCtrl(QWidget* parent = nullptr);

    // See TreeCheckStates.h; state is 0 to 3.
    void SetCheckState(QTreeWidgetItem* item, int state, bool propagateDown = true);
    static int GetCheckState(const QTreeWidgetItem* item);
    // The check box of an item with a check mark, in viewport coordinates; empty otherwise.
    QRect CheckBoxRect(const QTreeWidgetItem* item) const;
    // Whether `pos` (viewport coordinates) lies on the check box of an item.
    bool IsOnCheckBox(const QPoint& pos) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Toggle(QTreeWidgetItem* item);
};
