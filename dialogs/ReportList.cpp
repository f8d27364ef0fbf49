/*
 * A read-only table for management dialogs. The constructor sets up the columns, header alignment
 * and row behaviour from the Column list and keeps each column's alignment, which SetRow applies
 * to every new cell. SelectedRow and SelectRow read and set the single selected row.
 */
#include "dialogs/ReportList.h"

#include <QHeaderView>

ReportList::ReportList(const std::vector<Column>& columns, QWidget* parent) : QTableWidget(parent) {
    setColumnCount(static_cast<int>(columns.size()));
    QStringList headers;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        headers << columns[i].header;
        // Vertical centring is added to each column's horizontal alignment and kept per column,
        // for the header and for each cell that SetRow creates.
        m_alignments.push_back(columns[i].alignment | Qt::AlignVCenter);
    }
    setHorizontalHeaderLabels(headers);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        setColumnWidth(static_cast<int>(i), columns[i].width);
        // Header items exist only after setHorizontalHeaderLabels has run above, so this loop has
        // to come after it.
        horizontalHeaderItem(static_cast<int>(i))->setTextAlignment(m_alignments[i]);
    }
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setVisible(false);
    // Rows are sized from the font, 8 pixels taller than one line of text.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
}

void ReportList::SetRow(int index, const QStringList& texts, const QIcon& icon) {
    if (index < 0)
        return;
    if (index >= rowCount()) {
        // Any index past the end appends a single row, so SetRow(10, ...) on a 3-row list creates
        // row 3, not row 10.
        index = rowCount();
        insertRow(index);
    }
    for (int column = 0; column < columnCount(); ++column) {
        // Every column gets a new item; missing texts leave blank cells, and texts beyond the
        // column count are ignored.
        auto* item = new QTableWidgetItem(column < texts.size() ? texts[column] : QString());
        item->setTextAlignment(m_alignments[static_cast<std::size_t>(column)]);
        if (column == 0 && !icon.isNull())
            item->setIcon(icon);
        setItem(index, column, item);
    }
}

int ReportList::SelectedRow() const {
    const QList<QTableWidgetItem*> items = selectedItems();
    // With full-row, single selection, the selected items all lie in one row, so the row of the
    // first item is the answer.
    return items.isEmpty() ? -1 : items.first()->row();
}

void ReportList::SelectRow(int row) {
    if (row < 0 || row >= rowCount())
        return;
    // Moving the current cell as well makes keyboard navigation start from the selected row.
    setCurrentCell(row, 0);
    selectRow(row);
}
