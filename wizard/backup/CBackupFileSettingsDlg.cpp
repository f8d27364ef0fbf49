/*
 * Runs a modal dialog over one SBackupOptions value. The caller fills m_BackupOptions and
 * m_bSeveralDatabases before showing it. The first show copies them into the controls. OK tests
 * the file name format and the keep count, writes the controls back into m_BackupOptions and
 * closes with IDOK. Cancel closes the dialog and leaves m_BackupOptions untouched. The table
 * kModes drives how the mode buttons are built, shown and read.
 */
#include "wizard/backup/CBackupFileSettingsDlg.h"

#include "dialogs/DigitsEdit.h"
#include "dialogs/HelpTopics.h"
#include "model/DefaultBackupFileNameFormat.h"
#include "model/TaskCodes.h"
#include "platform/desktop/HelpKey.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "wizard/backup/FileNameFormatRules.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>
#include <tuple>

using platform::ui::FindControl;
using platform::ui::WithControlId;

namespace {

// One row of the mode table: a file mode, the id of its radio button, and the untranslated button
// text.
struct ModeButton {
    std::uint8_t fileMode;
    int id;
    const char* text;
};

// The texts are only marked for translation here. They are translated when the buttons are built,
// under the same context "CBackupFileSettingsDlg", and the two contexts must match.
constexpr std::array kModes = {
    ModeButton{FileMode::OneFile, CBackupFileSettingsDlg::kOneFile,
               QT_TRANSLATE_NOOP("CBackupFileSettingsDlg",
                                 "Back up data to one file. It contains all selected databases and tables.")},
    ModeButton{FileMode::FilePerDatabase, CBackupFileSettingsDlg::kFilePerDatabase,
               QT_TRANSLATE_NOOP("CBackupFileSettingsDlg",
                                 "Back up data to multiple files. Each file contains a selected database.")},
    ModeButton{FileMode::FilePerTable, CBackupFileSettingsDlg::kFilePerTable,
               QT_TRANSLATE_NOOP("CBackupFileSettingsDlg",
                                 "Back up data to multiple files. Each file contains a selected table.")},
};

// The keep counts take 1 to 10000, with arrows as every number field.
QLineEdit* CountEdit(int id) {
    return WithControlId(new DigitsEdit(5, 1, 10000), id);
}

} // namespace

CBackupFileSettingsDlg::CBackupFileSettingsDlg(QWidget* parent) : QDialog(parent) {
    platform::ui::SetHelpTopic(this, QString::fromLatin1(help_topics::kBackupFileSettings));
    setObjectName(QStringLiteral("CBackupFileSettingsDlg"));
    setWindowTitle(tr("Backup File Settings..."));
    auto* outer = new QVBoxLayout(this);
    auto* group = new QGroupBox(tr("Backup File Settings"));
    auto* box = new QVBoxLayout(group);
    for (const ModeButton& mode : kModes) {
        auto* radio = WithControlId(
            new QRadioButton(QCoreApplication::translate("CBackupFileSettingsDlg", mode.text)), mode.id);
        // The lambda copies its row's mode. Clicking a mode replaces the typed format with that
        // mode's default.
        connect(radio, &QRadioButton::clicked, this, [this, m = mode.fileMode] { OnFileMode(m); });
        box->addWidget(radio);
    }
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(WithControlId(new QLabel(tr("File Name Format")), kFormatLabel));
    formatRow->addWidget(WithControlId(new QLineEdit, kFormat), 1);
    box->addSpacing(6);
    box->addLayout(formatRow);
    auto* newSubDir = WithControlId(
        new QCheckBox(tr("Create a new folder named after DATE_TIME each time for storing the backup files")),
        kNewSubDir);
    box->addWidget(newSubDir);
    box->addSpacing(6);

    auto* keep = new QGridLayout;
    auto* keepDays = WithControlId(
        new QCheckBox(tr("Automatically delete the backup files if they are more than")), kKeepDays);
    keep->addWidget(keepDays, 0, 0);
    keep->addWidget(CountEdit(kDays), 0, 1);
    keep->addWidget(WithControlId(new QLabel(tr("days old")), kDaysLabel), 0, 2);
    keep->addWidget(WithControlId(new QLabel(tr("OR")), kOrLabel), 1, 0);
    auto* keepCopies = WithControlId(
        new QCheckBox(tr("Automatically delete the oldest backup files when more than")), kKeepCopies);
    keep->addWidget(keepCopies, 2, 0);
    keep->addWidget(CountEdit(kCopies), 2, 1);
    keep->addWidget(WithControlId(new QLabel(tr("backup copies")), kCopiesLabel), 2, 2);
    keep->setColumnStretch(3, 1);
    box->addLayout(keep);
    connect(keepDays, &QCheckBox::clicked, this, &CBackupFileSettingsDlg::OnKeepDays);
    connect(keepCopies, &QCheckBox::clicked, this, &CBackupFileSettingsDlg::OnKeepCopies);
    outer->addWidget(group);

    auto* buttons = new QHBoxLayout;
    auto* reset = WithControlId(new QPushButton(tr("Reset to default")), kReset);
    auto* ok = WithControlId(new QPushButton(tr("O&K")), kOk);
    auto* cancel = WithControlId(new QPushButton(tr("&Cancel")), kCancel);
    // Making OK the default button means Enter runs the same tests as clicking OK.
    ok->setDefault(true);
    buttons->addWidget(reset);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    connect(reset, &QPushButton::clicked, this, &CBackupFileSettingsDlg::OnResetToDefault);
    connect(ok, &QPushButton::clicked, this, &CBackupFileSettingsDlg::OnClickedOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CBackupFileSettingsDlg::showEvent(QShowEvent* event) {
    // The options are assigned after construction, so they are read at the first show, not in the
    // constructor. The flag stops a later show from overwriting what the user has edited.
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CBackupFileSettingsDlg::OnInitDialog() {
    ShowOptions(m_BackupOptions, true);
}

void CBackupFileSettingsDlg::ShowOptions(const SBackupOptions& o, bool withNumbers) {
    // A FILE_MODE that is neither per-database nor per-table is shown as OneFile.
    const bool knownMode = o.FILE_MODE == FileMode::FilePerDatabase || o.FILE_MODE == FileMode::FilePerTable;
    const std::uint8_t mode = knownMode ? o.FILE_MODE : std::uint8_t{FileMode::OneFile};
    for (const ModeButton& button : kModes)
        FindControl<QRadioButton>(this, button.id)->setChecked(button.fileMode == mode);
    const std::string format =
        o.FILE_NAME_FORMAT.empty() ? DefaultBackupFileNameFormat(mode) : o.FILE_NAME_FORMAT;
    FindControl<QLineEdit>(this, kFormat)->setText(QString::fromStdString(format));
    FindControl<QCheckBox>(this, kNewSubDir)->setChecked(o.NEW_SUB_DIR == 1);
    const bool keepDays = o.KEEP_TYPE == KeepType::YoungerThanDays;
    const bool keepCopies = o.KEEP_TYPE == KeepType::NewestCopies;
    FindControl<QCheckBox>(this, kKeepDays)->setChecked(keepDays);
    FindControl<QCheckBox>(this, kKeepCopies)->setChecked(keepCopies);
    // Only the active keep count is written into its box. Reset passes false, so numbers already
    // typed stay in their boxes.
    if (withNumbers && (keepDays || keepCopies))
        FindControl<QLineEdit>(this, keepDays ? kDays : kCopies)->setText(QString::number(o.KEEP_TIME));
    EnableKeepBoxes();
}

void CBackupFileSettingsDlg::EnableKeepBoxes() {
    // Each number box is enabled only while its check box is checked.
    FindControl<QLineEdit>(this, kDays)->setEnabled(FindControl<QCheckBox>(this, kKeepDays)->isChecked());
    FindControl<QLineEdit>(this, kCopies)->setEnabled(FindControl<QCheckBox>(this, kKeepCopies)->isChecked());
}

void CBackupFileSettingsDlg::OnFileMode(std::uint8_t fileMode) {
    FindControl<QLineEdit>(this, kFormat)
        ->setText(QString::fromStdString(DefaultBackupFileNameFormat(fileMode)));
}

void CBackupFileSettingsDlg::OnKeepDays() {
    // The two keep boxes exclude each other, but both may be off, which is something a radio pair
    // could not allow.
    if (FindControl<QCheckBox>(this, kKeepDays)->isChecked())
        FindControl<QCheckBox>(this, kKeepCopies)->setChecked(false);
    EnableKeepBoxes();
}

void CBackupFileSettingsDlg::OnKeepCopies() {
    if (FindControl<QCheckBox>(this, kKeepCopies)->isChecked())
        FindControl<QCheckBox>(this, kKeepDays)->setChecked(false);
    EnableKeepBoxes();
}

void CBackupFileSettingsDlg::OnResetToDefault() {
    // Shows default-constructed options, through the same path as the first show, without touching
    // m_BackupOptions.
    ShowOptions(SBackupOptions{}, false);
}

void CBackupFileSettingsDlg::Refuse(const QString& message, int focusId) {
    platform::ui::MessageBox(this, message, platform::ui::MessageIcon::Exclamation);
    FindControl<QWidget>(this, focusId)->setFocus();
}

void CBackupFileSettingsDlg::OnClickedOK() {
    // If no mode button is checked, the mode stays OneFile.
    std::uint8_t mode = FileMode::OneFile;
    for (const ModeButton& button : kModes)
        if (FindControl<QRadioButton>(this, button.id)->isChecked())
            mode = button.fileMode;
    const std::string format = FindControl<QLineEdit>(this, kFormat)->text().toStdString();
    // A refusal is a message key, translated under the context "FileNameFormatRules", and the
    // focus goes back to the format box.
    if (const auto refusal = FileNameFormatRefusal(format, mode, m_bSeveralDatabases))
        return Refuse(QCoreApplication::translate("FileNameFormatRules", refusal->c_str()), kFormat);
    std::uint8_t keepType = KeepType::KeepAll;
    std::int32_t keepTime = 0;
    // The first checked keep box decides, and break ends the loop. With neither box checked, the
    // result is KeepAll with a time of 0. For example, days checked with "30" gives
    // YoungerThanDays and 30, while "0" is refused.
    for (auto [type, check, edit, message] : {std::tuple{std::uint8_t{KeepType::YoungerThanDays}, kKeepDays,
                                                         kDays, QT_TR_NOOP("Invalid keeping days!")},
                                              std::tuple{std::uint8_t{KeepType::NewestCopies}, kKeepCopies,
                                                         kCopies, QT_TR_NOOP("Invalid backup copies!")}}) {
        if (!FindControl<QCheckBox>(this, check)->isChecked())
            continue;
        const auto count = CountInRange(FindControl<QLineEdit>(this, edit)->text().toStdString(), 1, 10000);
        if (!count)
            return Refuse(tr(message), edit);
        keepType = type;
        keepTime = *count;
        break;
    }
    // Nothing is written until every test has passed, so a refusal leaves m_BackupOptions as it
    // was.
    m_BackupOptions.FILE_MODE = mode;
    // The format is tested as typed but stored trimmed.
    m_BackupOptions.FILE_NAME_FORMAT = TrimmedFormat(format);
    m_BackupOptions.KEEP_TYPE = keepType;
    m_BackupOptions.KEEP_TIME = keepTime;
    m_BackupOptions.NEW_SUB_DIR = FindControl<QCheckBox>(this, kNewSubDir)->isChecked() ? 1 : 0;
    // Closing with IDOK is what lets the calling page copy m_BackupOptions into the task.
    done(platform::ui::IDOK);
}
