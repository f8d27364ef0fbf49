/*
 * Builds the export file form shared by the wizard, edit and view pages, and shows, checks and
 * stores its values. BuildExportFileForm creates the type combo, sample label and browse button
 * only when editable, and a read-only type text otherwise. SelectExportType, ShowExportOptions,
 * StoreExportOptions and BrowseExportFolder therefore serve the editable form, and ShowExportView
 * serves the read-only one. The four separator boxes keep one order (terminated, enclosed,
 * escaped, lines), which each function maps to the same SExportOptions fields.
 */
#include "wizard/export/ExportFileForm.h"

#include "model/CTaskItem.h"
#include "model/DataFolderUse.h"
#include "model/DefaultBackupFolder.h"
#include "model/Globals.h"
#include "model/TaskCodes.h"
#include "platform/Clock.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "wizard/backup/BackupFileRules.h"
#include "wizard/export/ExportFileRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

using platform::ui::MessageBox;
using platform::ui::MessageIcon;
using platform::ui::WithControlId;

namespace {

// index must be 0 to 3; the icons follow the order of the four type items.
QIcon TypeIcon(const QWidget& page, int index) {
    const QStyle::StandardPixmap icons[] = {QStyle::SP_FileDialogDetailedView,
                                            QStyle::SP_FileDialogContentsView, QStyle::SP_FileDialogInfoView,
                                            QStyle::SP_FileIcon};
    return page.style()->standardIcon(icons[index]);
}

void ShowSeparators(const ExportFileForm& form, bool used, const SExportOptions& options) {
    // Kept in the same order as form.separators, so box i shows texts[i].
    const std::string* texts[] = {&options.FIELDS_TERMINATED, &options.FIELDS_ENCLOSED,
                                  &options.FIELDS_ESCAPED, &options.LINES_TERMINATED};
    for (int i = 0; i < 4; ++i)
        form.separators[i]->setText(used ? QString::fromStdString(*texts[i]) : QString());
    form.columnNames->setChecked(used && options.ADD_COLUMN_NAMES != 0);
}

} // namespace

ExportFileForm BuildExportFileForm(QWidget& page, bool editable) {
    ExportFileForm form;
    auto* outer = new QGroupBox(
        QCoreApplication::translate("ExportFileForm", "Export data to CSV/XML/HTML/TEXT Files"), &page);
    auto* top = new QGridLayout;
    if (editable) {
        // Only the editable form gets the combo, sample and browse button; the read-only form gets
        // typeText, which only ShowExportView fills.
        form.type = WithControlId(new QComboBox(&page), ExportFileForm::kType);
        const char* items[] = {QT_TRANSLATE_NOOP("ExportFileForm", "  CSV Files  "),
                               QT_TRANSLATE_NOOP("ExportFileForm", "  XML Files  "),
                               QT_TRANSLATE_NOOP("ExportFileForm", "  HTML Files  "),
                               QT_TRANSLATE_NOOP("ExportFileForm", "  TEXT Files  ")};
        // Item i is stored as type code Csv + i, so the item order has to match the ExportFileType
        // codes.
        for (int i = 0; i < kExportFileTypes; ++i)
            form.type->addItem(TypeIcon(page, i), QCoreApplication::translate("ExportFileForm", items[i]));
        form.sample = WithControlId(new QLabel(&page), ExportFileForm::kSample);
        form.sample->setAlignment(Qt::AlignCenter);
        form.sample->setFrameShape(QFrame::StyledPanel);
        top->addWidget(new QLabel(QCoreApplication::translate("ExportFileForm", "File Type"), &page), 0, 0);
        top->addWidget(form.type, 0, 1);
        top->addWidget(new QLabel(QCoreApplication::translate("ExportFileForm", "File Name"), &page), 1, 0);
        top->addWidget(form.sample, 1, 1, 1, 2);
    } else {
        form.typeText = WithControlId(new QLineEdit(&page), ExportFileForm::kTypeText);
        form.typeText->setReadOnly(true);
        top->addWidget(new QLabel(QCoreApplication::translate("ExportFileForm", "File Type"), &page), 0, 0);
        top->addWidget(form.typeText, 0, 1, 1, 2);
    }
    form.directory = WithControlId(new QLineEdit(&page), ExportFileForm::kDirectory);
    // A read-only line edit still lets the view form's text be selected, unlike a disabled one.
    form.directory->setReadOnly(!editable);
    top->addWidget(new QLabel(QCoreApplication::translate("ExportFileForm", "Directory"), &page), 2, 0);
    top->addWidget(form.directory, 2, 1);
    if (editable) {
        form.browse =
            WithControlId(new QPushButton(QCoreApplication::translate("ExportFileForm", "&Folder..."), &page),
                          ExportFileForm::kBrowse);
        top->addWidget(form.browse, 2, 2);
    }
    top->setColumnStretch(1, 1);

    auto* format =
        new QGroupBox(QCoreApplication::translate("ExportFileForm", "CSV and TEXT File Format"), &page);
    auto* grid = new QGridLayout(format);
    const char* labels[] = {QT_TRANSLATE_NOOP("ExportFileForm", "Fields Terminated By"),
                            QT_TRANSLATE_NOOP("ExportFileForm", "Fields Enclosed By"),
                            QT_TRANSLATE_NOOP("ExportFileForm", "Fields Escaped By"),
                            QT_TRANSLATE_NOOP("ExportFileForm", "Lines Terminated By")};
    for (int i = 0; i < 4; ++i) {
        form.separators[i] = WithControlId(new QLineEdit(&page), ExportFileForm::kSeparators[i]);
        form.separators[i]->setReadOnly(!editable);
        // Caps each box at six widths of 'M' in its own font.
        form.separators[i]->setMaximumWidth(
            form.separators[i]->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 6);
        // The first three separators stack in column 0 on rows 0 to 2. The fourth (lines
        // terminated) goes to row 0 of column 3, and the column box sits on row 2 beneath it.
        const int row = i < 3 ? i : 0;
        const int column = i < 3 ? 0 : 3;
        grid->addWidget(new QLabel(QCoreApplication::translate("ExportFileForm", labels[i]), &page), row,
                        column, Qt::AlignRight);
        grid->addWidget(form.separators[i], row, column + 1);
    }
    form.columnNames = WithControlId(
        new QCheckBox(QCoreApplication::translate("ExportFileForm", "Add Column Names On Top"), &page),
        ExportFileForm::kColumnNames);
    // In the view form the box is disabled, so it only reports the stored choice.
    form.columnNames->setEnabled(editable);
    grid->addWidget(form.columnNames, 2, 3, 1, 2);
    // Column 2 stays empty as a 24-pixel gap between the two label-and-box pairs, and column 5
    // takes the spare width so the fields keep to the left.
    grid->setColumnMinimumWidth(2, 24);
    grid->setColumnStretch(5, 1);

    auto* outerLayout = new QVBoxLayout(outer);
    outerLayout->addLayout(top);
    outerLayout->addWidget(format);
    outerLayout->addStretch(1);
    auto* layout = new QVBoxLayout(&page);
    layout->addWidget(outer);
    return form;
}

void SelectExportType(const ExportFileForm& form, int index) {
    // An index outside the four types, such as -1 from an emptied combo, only clears the sample
    // and leaves the separators as they are.
    if (index < 0 || index >= kExportFileTypes) {
        form.sample->clear();
        return;
    }
    const ExportTypeDefaults& defaults = ExportTypeDefaultsOf(index);
    form.sample->setText(QString::fromLatin1(defaults.sample));
    const char* texts[] = {defaults.terminated, defaults.enclosed, defaults.escaped, defaults.lines};
    // For a valid index, the typed separators are replaced by the type's defaults and the column
    // box is cleared. Types without separators get their boxes disabled.
    for (int i = 0; i < 4; ++i) {
        form.separators[i]->setText(QString::fromLatin1(texts[i]));
        form.separators[i]->setEnabled(defaults.separators);
    }
    form.columnNames->setChecked(false);
    form.columnNames->setEnabled(defaults.separators);
}

void ShowExportOptions(const ExportFileForm& form, const CTaskItem& task) {
    const SExportOptions options = task.GetExportOptions();
    // Separators are shown and enabled only when the stored type's defaults use them.
    const int index = ExportTypeIndex(options.EXPORT_FILE_TYPE);
    const bool used = ExportTypeDefaultsOf(index).separators;
    {
        const QSignalBlocker quiet(form.type); // the stored settings, not the type's defaults
        form.type->setCurrentIndex(index);
    }
    // Set by hand because the blocked signal did not run SelectExportType.
    form.sample->setText(QString::fromLatin1(ExportTypeDefaultsOf(index).sample));
    ShowSeparators(form, used, options);
    for (QLineEdit* box : form.separators)
        box->setEnabled(used);
    form.columnNames->setEnabled(used);
    ShowExportDirectory(form, task);
}

void ShowExportDirectory(const ExportFileForm& form, const CTaskItem& task) {
    std::string directory = task.GetExportOptions().EXPORT_DIRECTORY;
    // An empty stored directory is replaced by a folder proposed from the task name, the
    // configured backup folder and the current time. The proposal is only shown; it reaches the
    // task only if StoreExportOptions later stores it.
    if (directory.empty())
        directory = ProposeExportFolder(
            task.GetTaskName(), BackupFolderOption(GetSystemOptions().BACKUP_FOLDER, DataFolderPath()),
            platform::Clock::Now());
    form.directory->setText(QString::fromStdString(directory));
}

bool StoreExportOptions(const ExportFileForm& form, CTaskItem& task, QWidget* page) {
    const int index = form.type->currentIndex();
    // The checks run in the order type, separators, directory text, folder creation. The first
    // failure shows its message, focuses its control and returns before anything is stored.
    if (index < 0) {
        MessageBox(page, QCoreApplication::translate("ExportFileForm", "Please choose the file type."),
                   MessageIcon::Exclamation);
        form.type->setFocus();
        return false;
    }
    // Separators are checked only for types whose defaults use them; for other types, whatever the
    // disabled boxes hold is stored unchecked.
    if (ExportTypeDefaultsOf(index).separators) {
        const SeparatorRefusal refusal = RefuseExportSeparators(
            form.separators[0]->text().toStdString(), form.separators[1]->text().toStdString(),
            form.separators[2]->text().toStdString(), form.separators[3]->text().toStdString());
        if (refusal.message) {
            MessageBox(page, QCoreApplication::translate("ExportFileRules", refusal.message),
                       MessageIcon::Exclamation);
            // refusal.separator indexes form.separators in the same order in which the four texts
            // were passed.
            form.separators[refusal.separator]->setFocus();
            return false;
        }
    }
    const std::string directory = form.directory->text().toStdString();
    if (directory.empty()) {
        MessageBox(page, QCoreApplication::translate("ExportFileForm", "Please choose the directory."),
                   MessageIcon::Exclamation);
        form.directory->setFocus();
        return false;
    }
    // A directory for which CreateFolderIfMissing reports false is refused as invalid.
    if (!CreateFolderIfMissing(directory)) {
        MessageBox(page, QCoreApplication::translate("ExportFileForm", "Invalid directory!"),
                   MessageIcon::Exclamation);
        form.directory->setFocus();
        return false;
    }
    // Starting from the stored options keeps the fields this form does not show.
    SExportOptions options = task.GetExportOptions();
    // Combo indexes 0 to 3 map onto consecutive codes starting at Csv; for example, index 2 stores
    // Csv + 2.
    options.EXPORT_FILE_TYPE = static_cast<std::uint8_t>(ExportFileType::Csv + index);
    options.EXPORT_DIRECTORY = directory;
    std::string* texts[] = {&options.FIELDS_TERMINATED, &options.FIELDS_ENCLOSED, &options.FIELDS_ESCAPED,
                            &options.LINES_TERMINATED};
    for (int i = 0; i < 4; ++i)
        *texts[i] = form.separators[i]->text().toStdString();
    options.ADD_COLUMN_NAMES = form.columnNames->isChecked() ? 1 : 0;
    task.SetExportOptions(options);
    return true;
}

void BrowseExportFolder(const ExportFileForm& form, QWidget* page) {
    // The folder dialog opens at the folder FolderToBrowse derives from the typed text.
    const QString start = QString::fromStdString(FolderToBrowse(form.directory->text().toStdString()));
    const QString chosen = platform::ui::GetExistingFolder(
        page,
        QCoreApplication::translate("ExportFileForm",
                                    "Please select a folder where you want to store the files:"),
        start);
    // A cancelled dialog returns an empty string and leaves the directory text unchanged; a chosen
    // folder gets a final slash added.
    if (!chosen.isEmpty())
        form.directory->setText(QString::fromStdString(WithFinalSlash(chosen.toStdString())));
}

void ShowExportView(const ExportFileForm& form, const CTaskItem& task) {
    const SExportOptions options = task.GetExportOptions();
    // ExportFileTypeText gives an English source text, which is translated here in the
    // "ExportFileRules" context.
    form.typeText->setText(
        QCoreApplication::translate("ExportFileRules", ExportFileTypeText(options.EXPORT_FILE_TYPE).c_str()));
    form.directory->setText(QString::fromStdString(options.EXPORT_DIRECTORY));
    // Unlike the editable form, the view decides from the stored type code and shows separators
    // only for CSV and TEXT.
    const bool separators =
        options.EXPORT_FILE_TYPE == ExportFileType::Csv || options.EXPORT_FILE_TYPE == ExportFileType::Text;
    ShowSeparators(form, separators, options);
}
