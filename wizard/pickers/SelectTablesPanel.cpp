/*
 * Lets the user build the export table list from a source database. The combo box names the
 * draft's m_arrDatabaseNames in order, the source list shows the m_arrTables entries of
 * m_shownDatabase, and the export list shows m_arrExportTables. Each move hands the selected row
 * indices to the ExportTableMoves helpers, and then the lists are redrawn from the draft.
 * m_shownDatabase is reset whenever the source list is emptied, because source rows mean nothing
 * without the database they were listed from, and ">" refuses to act while it is unset.
 */
#include "wizard/pickers/SelectTablesPanel.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScopedWaitCursor.h"
#include "wizard/export/ExportTableMoves.h"
#include "wizard/pickers/InsertTableRow.h"
#include "wizard/pickers/KeptChoices.h"
#include "wizard/pickers/LoadServerLists.h"
#include "wizard/server/ServerFieldsBlock.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

using platform::ui::MessageBox;
using platform::ui::MessageButtons;
using platform::ui::MessageIcon;
using platform::ui::WithControlId;

namespace {

// Extended selection lets Shift and Ctrl pick several rows for one move.
QListWidget* MakeList(QWidget* parent, int id) {
    auto* list = WithControlId(new QListWidget(parent), id);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Row icons as small as the database icon of the combo box above the lists.
    const int small = list->style()->pixelMetric(QStyle::PM_SmallIconSize);
    list->setIconSize(QSize(small, small));
    return list;
}

// selectedItems() does not come in row order, so the helpers are given ascending row indices.
std::vector<int> SelectedRows(const QListWidget& list) {
    std::vector<int> rows;
    for (QListWidgetItem* item : list.selectedItems())
        rows.push_back(list.row(item));
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

SelectTablesPanel::SelectTablesPanel(TaskDraft& draft, QWidget* parent)
    : QWidget(parent), m_draft(draft), m_database(WithControlId(new QComboBox(this), kDatabase)),
      m_display(WithControlId(new QPushButton(tr("Display"), this), kDisplay)),
      m_refresh(WithControlId(new QPushButton(tr("&Refresh"), this), kRefresh)),
      m_source(MakeList(this, kSourceList)), m_export(MakeList(this, kExportList)) {
    m_database->setEditable(true);
    // Enter does not add the typed name; only OnDisplay adds it, after the server has listed it.
    m_database->setInsertPolicy(QComboBox::NoInsert);
    // Parallel arrays: button i gets text i, id i and handler i. Buttons 0 and 1 are the adds that
    // EnableAdding switches.
    const char* texts[] = {">", ">>", "<", "<<"};
    const int ids[] = {kAddSelected, kAddAll, kRemoveSelected, kRemoveAll};
    void (SelectTablesPanel::*handlers[])() = {
        &SelectTablesPanel::OnAddSelected, &SelectTablesPanel::OnAddAll, &SelectTablesPanel::OnRemoveSelected,
        &SelectTablesPanel::OnRemoveAll};
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    for (int i = 0; i < 4; ++i) {
        m_moves[i] = WithControlId(new QPushButton(QString::fromLatin1(texts[i]), this), ids[i]);
        // Narrow buttons: the width of ">>>>" plus 24 pixels.
        m_moves[i]->setMaximumWidth(m_moves[i]->fontMetrics().horizontalAdvance(QStringLiteral(">>>>")) + 24);
        connect(m_moves[i], &QPushButton::clicked, this, handlers[i]);
        moves->addWidget(m_moves[i]);
        // A gap between the add pair and the remove pair.
        if (i == 1)
            moves->addSpacing(12);
    }
    moves->addStretch(1);
    connect(m_display, &QPushButton::clicked, this, &SelectTablesPanel::OnDisplay);
    connect(m_refresh, &QPushButton::clicked, this, &SelectTablesPanel::OnRefresh);
    // activated fires only on the user's choice, not on setCurrentIndex, so FillDatabaseCombo
    // shows its first database itself.
    connect(m_database, &QComboBox::activated, this, &SelectTablesPanel::OnSelchangeDatabase);
    // The key lands on the box (its line edit's focus proxy), or on the line edit when sent there.
    m_database->installEventFilter(this);
    m_database->lineEdit()->installEventFilter(this);
    // A double click moves the selection as the matching button would.
    connect(m_source, &QListWidget::itemDoubleClicked, this,
            [this] { OnDblclk(m_source, &SelectTablesPanel::OnAddSelected); });
    connect(m_export, &QListWidget::itemDoubleClicked, this,
            [this] { OnDblclk(m_export, &SelectTablesPanel::OnRemoveSelected); });

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Source Database"), this));
    top->addWidget(m_database, 1);
    top->addWidget(m_display);
    top->addWidget(m_refresh);
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(tr("Source Tables and Views"), this), 0, 0);
    lists->addWidget(new QLabel(tr("Export Tables and Views"), this), 0, 2);
    lists->addWidget(m_source, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(m_export, 1, 2);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
}

bool SelectTablesPanel::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_database || watched == m_database->lineEdit()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // With the popup open, Enter picks from it as usual; otherwise the key is consumed so the
        // page's default button is not pressed.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_database->view()->isVisible()) {
            OnDisplay();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Re-enables the combo box and the adds that ShowStoredExportTables or a failed Refresh left
// disabled.
void SelectTablesPanel::Reload() {
    FillDatabaseCombo();
    m_draft.m_arrExportTables.clear();
    m_export->clear();
    m_database->setEnabled(true);
    m_refresh->setEnabled(true);
    EnableAdding(true);
}

// The source list is not refilled here; Refresh stays enabled and is the way back to adding.
void SelectTablesPanel::ShowStoredExportTables() {
    m_draft.m_arrExportTables = m_draft.m_taskItem.GetExportTables().ARRAY_EXPORT_TABLES;
    ShowExportTables();
    m_database->setEnabled(false);
    EnableAdding(false);
}

bool SelectTablesPanel::Store() {
    if (m_draft.m_arrExportTables.empty()) {
        MessageBox(this, tr("Please choose the export tables."), MessageIcon::Exclamation);
        return false;
    }
    // Read first so that the stored fields other than the count and the array stay as they are;
    // SUM_TABLES is kept equal to the array size.
    SExportTables tables = m_draft.m_taskItem.GetExportTables();
    tables.SUM_TABLES = static_cast<std::int32_t>(m_draft.m_arrExportTables.size());
    tables.ARRAY_EXPORT_TABLES = m_draft.m_arrExportTables;
    m_draft.m_taskItem.SetExportTables(tables);
    return true;
}

void SelectTablesPanel::FillDatabaseCombo() {
    m_database->clear();
    m_source->clear();
    m_shownDatabase.reset();
    const QIcon icon = DatabaseIcon(*this);
    for (const std::string& name : m_draft.m_arrDatabaseNames)
        m_database->addItem(icon, QString::fromStdString(name));
    // With no names, the hint below tells the user to type a database and press Display.
    if (!m_draft.m_arrDatabaseNames.empty()) {
        m_database->setCurrentIndex(0);
        ShowDatabaseTables(m_draft.m_arrDatabaseNames.front());
        return;
    }
    MessageBox(
        this,
        tr("If the list of the source databases is empty, or you \ndo not have enough privileges to SHOW "
           "DATABASES, \nplease enter the source database manually and then \nclick the button "
           "\"Display\"."),
        MessageIcon::Information);
}

void SelectTablesPanel::ShowDatabaseTables(const std::string& database) {
    m_shownDatabase = database;
    // Source row i is the i-th entry TablesOfDatabase gives for this database, which is why the
    // moves are given the database name along with the rows.
    m_source->clear();
    for (int index : TablesOfDatabase(m_draft.m_arrTables, database))
        InsertTableRow(*m_source, m_source->count(), m_draft.m_arrTables[static_cast<std::size_t>(index)]);
}

void SelectTablesPanel::ShowExportTables() {
    m_export->clear();
    for (const STableInfo& table : m_draft.m_arrExportTables)
        InsertTableRow(*m_export, m_export->count(), table);
}

void SelectTablesPanel::EnableAdding(bool adding) {
    m_moves[0]->setEnabled(adding);
    m_moves[1]->setEnabled(adding);
}

void SelectTablesPanel::OnDisplay() {
    const std::string name = m_database->currentText().toStdString();
    if (name.empty()) {
        MessageBox(this, tr("Please enter the database name."), MessageIcon::Exclamation);
        m_database->setFocus();
        return;
    }
    platform::ui::ScopedWaitCursor wait(this, platform::WaitCursor::Kind::Sql);
    const std::vector<std::string>& names = m_draft.m_arrDatabaseNames;
    // A name already listed is shown from the draft without asking the server.
    if (std::find(names.begin(), names.end(), name) != names.end()) {
        wait.End();
        ShowDatabaseTables(name);
        return;
    }
    const std::optional<std::vector<STableInfo>> tables = ReadTypedDatabaseTables(m_draft, name, this, wait);
    if (!tables)
        return;
    // Appended to the draft so that later Display or combo choices find it locally. The new combo
    // item's index equals its position in m_arrDatabaseNames, which OnSelchangeDatabase relies on.
    m_draft.m_arrDatabaseNames.push_back(name);
    m_draft.m_arrTables.insert(m_draft.m_arrTables.end(), tables->begin(), tables->end());
    // Adding the first item to an empty box would make it current and replace the typed text;
    // restoring the index and the text keeps what the user sees.
    const QString shownText = m_database->currentText();
    const int current = m_database->currentIndex();
    m_database->addItem(DatabaseIcon(*this), QString::fromStdString(name));
    m_database->setCurrentIndex(current);
    m_database->setEditText(shownText);
    ShowDatabaseTables(name);
}

void SelectTablesPanel::OnRefresh() {
    if (MessageBox(this,
                   tr("Do you want to refresh the databases and tables on the source MySQL server now?"),
                   MessageIcon::Question, MessageButtons::YesNo) != platform::ui::IDYES)
        return;
    // Emptied, with the adds disabled, before the load, so a failed or cancelled load leaves no
    // source rows to move; m_arrExportTables is left as it was.
    m_database->clear();
    m_source->clear();
    m_shownDatabase.reset();
    EnableAdding(false);
    if (!LoadTableList(m_draft, m_draft.m_taskItem.GetSourceMySQLServer(), this))
        return;
    // Drops the export tables the server no longer lists and takes the kept ones out of
    // m_arrTables. This runs before FillDatabaseCombo draws the source list, so no table shows in
    // both lists.
    KeepExportChoice(m_draft.m_arrExportTables, m_draft.m_arrTables);
    ShowExportTables();
    FillDatabaseCombo();
    m_database->setEnabled(true);
    EnableAdding(true);
}

void SelectTablesPanel::OnAddSelected() {
    const std::vector<int> rows = SelectedRows(*m_source);
    if (rows.empty()) {
        MessageBox(this, tr("Please choose the source tables."), MessageIcon::Exclamation);
        return;
    }
    // Rows only have a meaning together with the database they were listed from.
    if (!m_shownDatabase) {
        MessageBox(this, tr("Please choose the databases."), MessageIcon::Exclamation);
        return;
    }
    AddSelectedTables(m_draft.m_arrTables, m_draft.m_arrExportTables, *m_shownDatabase, rows);
    ShowExportTables();
    // Both lists are rebuilt from the draft as the helper left it.
    ShowDatabaseTables(*m_shownDatabase);
}

void SelectTablesPanel::OnAddAll() {
    if (m_source->count() == 0)
        return;
    // Selects every row and reuses the ">" path; an empty list gives no message.
    m_source->selectAll();
    OnAddSelected();
}

void SelectTablesPanel::OnRemoveSelected() {
    const std::vector<int> rows = SelectedRows(*m_export);
    if (rows.empty()) {
        MessageBox(this, tr("Please choose the export tables."), MessageIcon::Exclamation);
        return;
    }
    RemoveSelectedTables(m_draft.m_arrTables, m_draft.m_arrExportTables, rows);
    ShowExportTables();
    // Tables taken back may belong to the shown database, so its list is redrawn when one is
    // shown.
    if (m_shownDatabase)
        ShowDatabaseTables(*m_shownDatabase);
}

void SelectTablesPanel::OnRemoveAll() {
    if (m_draft.m_arrExportTables.empty())
        return;
    RemoveAllTables(m_draft.m_arrTables, m_draft.m_arrExportTables);
    ShowExportTables();
    if (m_shownDatabase)
        ShowDatabaseTables(*m_shownDatabase);
}

// The combo index equals the position in m_arrDatabaseNames, and indices outside the names are
// ignored.
void SelectTablesPanel::OnSelchangeDatabase(int index) {
    if (index >= 0 && index < static_cast<int>(m_draft.m_arrDatabaseNames.size()))
        ShowDatabaseTables(m_draft.m_arrDatabaseNames[static_cast<std::size_t>(index)]);
}

void SelectTablesPanel::OnDblclk(QListWidget* list, void (SelectTablesPanel::*moveSelected)()) {
    // A double click that leaves nothing selected does nothing, rather than raising the choose
    // message.
    if (!list->selectedItems().isEmpty())
        (this->*moveSelected)();
}
