#pragma once
// What the export file pages share: the file type (a combo box on the wizard and edit pages, a
// read-only box on the view page), the sample file name, the directory with "&Folder...", the four
// separator boxes and "Add Column Names On Top"; and the handlers of the wizard and edit pages.

class CTaskItem;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
struct SExportOptions;

struct ExportFileForm {
    static constexpr int kType = 1284;
    static constexpr int kTypeText = 1263;
    static constexpr int kSample = 1091;
    static constexpr int kDirectory = 1016;
    static constexpr int kBrowse = 1017;
    static constexpr int kColumnNames = 1373;
    // Fields terminated, enclosed and escaped by, lines terminated by.
    static constexpr int kSeparators[4] = {1369, 1370, 1371, 1372};

    QComboBox* type = nullptr;     // wizard and edit pages
    QLineEdit* typeText = nullptr; // view page
    QLabel* sample = nullptr;      // wizard and edit pages
    QLineEdit* directory = nullptr;
    QPushButton* browse = nullptr; // wizard and edit pages
    QLineEdit* separators[4] = {}; // terminated, enclosed, escaped, lines
    QCheckBox* columnNames = nullptr;
};

// Builds the controls into `page` (which gets their layout); `editable` false builds the view.
ExportFileForm BuildExportFileForm(QWidget& page, bool editable);

// The user chose the type at `index`: its sample name and separator defaults, the check box
// cleared, the separator boxes enabled for CSV and TEXT only.
void SelectExportType(const ExportFileForm& form, int index);

// The stored options: the type (0 or above 4 counts as CSV), the separators and the check box for
// CSV and TEXT, empty and cleared otherwise. The directory box shows the stored directory or,
// when there is none, the folder proposed from the task name.
void ShowExportOptions(const ExportFileForm& form, const CTaskItem& task);

// The view page: the type text, the stored directory, and the separators and check box of a CSV
// or TEXT export.
void ShowExportView(const ExportFileForm& form, const CTaskItem& task);

// Shows the stored directory or the proposed one.
void ShowExportDirectory(const ExportFileForm& form, const CTaskItem& task);

// Checks the type and the directory (making its last level when missing) and stores what the
// page shows into the task's EXPORT_OPTIONS. Refusals show their message and return false.
bool StoreExportOptions(const ExportFileForm& form, CTaskItem& task, QWidget* page);

// "&Folder...": the folder picker, starting at the typed directory; the chosen folder, ending in
// "/", goes into the directory box.
void BrowseExportFolder(const ExportFileForm& form, QWidget* page);
