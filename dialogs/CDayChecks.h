#pragma once
// A group of day check boxes with Select All, Deselect All and Invert, shared by the week and
// month schedule dialogs. The flags are bytes, 1 for a chosen day.

#include <QGroupBox>
#include <QStringList>

#include <cstdint>
#include <span>
#include <vector>

class QCheckBox;

class CDayChecks : public QGroupBox {
    Q_OBJECT
public:
    struct Layout {
        QString title;
        QStringList labels;                 // one per day, in flag order
        std::vector<int> ids;               // the check boxes' control ids, in flag order
        int columns;                        // boxes to a row
        int selectAll, deselectAll, invert; // the buttons' control ids
    };
    CDayChecks(const Layout& layout, QWidget* parent);

    void SetFlags(std::span<const std::uint8_t> flags);
    void ReadFlags(std::span<std::uint8_t> flags) const;

private:
    void SetAll(bool checked);
    void OnInvert();

    std::vector<QCheckBox*> m_boxes;
};
