#pragma once
// One row of an export table list: "database.table", " (View)" after a view, with the table icon.

#include "model/STableInfo.h"

#include <QString>

class QListWidget;

// "database.table", with " (View)" after a view (translated in the context "InsertTableRow").
QString TableRowText(const STableInfo& table);

// Appends the row when `row` is past the end, else replaces row `row`; a negative row does nothing.
void InsertTableRow(QListWidget& list, int row, const STableInfo& table);
