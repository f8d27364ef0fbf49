/*
 * Builds the text of an export list row and writes it into a QListWidget, creating the item with
 * the table icon when the row has none yet.
 */
#include "wizard/pickers/InsertTableRow.h"

#include "model/TaskCodes.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QStyle>

QString TableRowText(const STableInfo& table) {
    const QString name = QString::fromStdString(table.DATABASE + "." + table.TABLE_NAME);
    // For example, view t1 of database db1 reads "db1.t1 (View)".
    return table.TABLE_TYPE == TableType::View
               ? QCoreApplication::translate("InsertTableRow", "%1 (View)").arg(name)
               : name;
}

void InsertTableRow(QListWidget& list, int row, const STableInfo& table) {
    if (row < 0)
        return;
    QListWidgetItem* item = list.item(row);
    if (!item) {
        item = new QListWidgetItem(&list);
        // The icon is set only on new items; a replaced row keeps its icon.
        item->setIcon(list.style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    }
    item->setText(TableRowText(table));
}
