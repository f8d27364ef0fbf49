#pragma once
// The list of a management dialog: rows of text columns with full-row, single selection and
// grid lines; one row setter inserts a row past the end or rewrites an existing one.

#include <QStringList>
#include <QTableWidget>

class ReportList : public QTableWidget {
    Q_OBJECT
public:
    struct Column {
        QString header;
        int width; // pixels
        Qt::Alignment alignment;
    };
    ReportList(const std::vector<Column>& columns, QWidget* parent);

    // Nothing for a negative index; a row inserted at `index` when it is past the last row,
    // else row `index` rewritten. The first column gets `icon`.
    void SetRow(int index, const QStringList& texts, const QIcon& icon = {});
    // The selected row, -1 when none.
    int SelectedRow() const;
    void SelectRow(int row);

private:
    std::vector<Qt::Alignment> m_alignments;
};
