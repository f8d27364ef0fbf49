/*
 * Builds a titled group of day check boxes in a grid, with a row of three buttons under it, and
 * copies the checked state to and from a span of byte flags. Box i gets labels[i] and ids[i], so
 * label i, id i and flag i all describe the same day. The three buttons act on all the boxes at
 * once.
 */
#include "dialogs/CDayChecks.h"

#include "platform/ui/ControlId.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ui::WithControlId;

CDayChecks::CDayChecks(const Layout& layout, QWidget* parent) : QGroupBox(layout.title, parent) {
    auto* grid = new QGridLayout;
    // The boxes fill the grid row by row: with 3 columns, box i = 6 goes to row 2, column 0. ids
    // must hold at least as many entries as labels.
    for (int i = 0; i < layout.labels.size(); ++i) {
        auto* box = WithControlId(new QCheckBox(layout.labels[i], this), layout.ids[i]);
        grid->addWidget(box, i / layout.columns, i % layout.columns);
        m_boxes.push_back(box);
    }
    auto* selectAll = WithControlId(new QPushButton(tr("Select All"), this), layout.selectAll);
    auto* deselectAll = WithControlId(new QPushButton(tr("Deselect All"), this), layout.deselectAll);
    auto* invert = WithControlId(new QPushButton(tr("Invert"), this), layout.invert);
    connect(selectAll, &QPushButton::clicked, this, [this] { SetAll(true); });
    connect(deselectAll, &QPushButton::clicked, this, [this] { SetAll(false); });
    connect(invert, &QPushButton::clicked, this, &CDayChecks::OnInvert);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(selectAll);
    buttons->addWidget(deselectAll);
    buttons->addWidget(invert);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addLayout(buttons);
}

void CDayChecks::SetFlags(std::span<const std::uint8_t> flags) {
    // Copies only up to the shorter of boxes and flags: extra flags are ignored and extra boxes
    // keep their state. Any nonzero byte checks a box.
    for (std::size_t i = 0; i < m_boxes.size() && i < flags.size(); ++i)
        m_boxes[i]->setChecked(flags[i] != 0);
}

void CDayChecks::ReadFlags(std::span<std::uint8_t> flags) const {
    // Writes 1 or 0 for each box; flags past the box count are left as they were.
    for (std::size_t i = 0; i < m_boxes.size() && i < flags.size(); ++i)
        flags[i] = m_boxes[i]->isChecked() ? 1 : 0;
}

void CDayChecks::SetAll(bool checked) {
    for (QCheckBox* box : m_boxes)
        box->setChecked(checked);
}

void CDayChecks::OnInvert() {
    for (QCheckBox* box : m_boxes)
        box->setChecked(!box->isChecked());
}
