#include "wizard/pickers/InsertTableRow.h"

#include "wizard/export/ExportTableMoves.h"

#include <QListWidget>
#include <QStyle>

void InsertTableRow(QListWidget& list, int row, const STableInfo& table) {
    if (row < 0)
        return;
    QListWidgetItem* item = list.item(row);
    if (!item) {
        item = new QListWidgetItem(&list);
        item->setIcon(list.style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    }
    item->setText(QString::fromStdString(TableRowText(table)));
}
