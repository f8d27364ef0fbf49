/*
 * Builds the backup file page from id-tagged controls and connects each button to its handler.
 * OnInitDialog loads the task's backup options into the controls. The handlers keep the file
 * ending, the line-end box and the enabled boxes in step with the radio buttons. Store reads the
 * controls back, tests the file or folder, and writes the options into m_draft's task item. The
 * Options dialog instead writes its settings into the task at once. Store starts from the task's
 * options, so those settings survive.
 */
#include "wizard/backup/CBackupFilePageBase.h"

#include "model/DataFolderUse.h"
#include "model/DatabaseNameFormatRule.h"
#include "model/DefaultBackupFolder.h"
#include "model/Globals.h"
#include "model/TaskCodes.h"
#include "platform/Clock.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "wizard/backup/BackupFileRules.h"
#include "wizard/backup/CBackupFileSettingsDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using platform::ui::FindControl;
using platform::ui::WithControlId;

CBackupFilePageBase::CBackupFilePageBase(TaskDraft& draft, int templateId, QString emptyFile,
                                         QString emptyFolder)
    : TaskDraftPage(draft, templateId, tr("Backup File")), m_emptyFile(std::move(emptyFile)),
      m_emptyFolder(std::move(emptyFolder)) {
    auto* outer = new QVBoxLayout(this);
    auto* group = new QGroupBox(tr("Back up data to the SQL files"));
    auto* grid = new QGridLayout(group);
    // Column 0 is a narrow indent, so the boxes in column 1 sit under their radio buttons.
    grid->setColumnMinimumWidth(0, 20);

    auto* typeRow = new QHBoxLayout;
    auto* sql = WithControlId(new QRadioButton(tr("SQL File")), kSql);
    auto* php = WithControlId(new QRadioButton(tr("PHP File")), kPhp);
    // The PHP button cannot be clicked, but OnInitDialog still checks it for a task stored as PHP,
    // and Ending and Store read it.
    php->setVisible(false);
    php->setEnabled(false);
    typeRow->addWidget(new QLabel(tr("File Type: ")));
    typeRow->addWidget(sql);
    typeRow->addWidget(php);
    typeRow->addStretch(1);
    grid->addLayout(typeRow, 0, 0, 1, 3);
    // The type buttons and the kind buttons share one parent, so each pair needs its own group.
    // Without the groups, choosing a kind would uncheck the file type.
    auto* types = new QButtonGroup(this);
    types->addButton(sql);
    types->addButton(php);

    auto* newFiles =
        WithControlId(new QRadioButton(tr("Back up data to the new file(s) every time")), kNewFiles);
    auto* sameFile = WithControlId(new QRadioButton(tr("Always back up data to the same file")), kSameFile);
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(newFiles);
    kinds->addButton(sameFile);
    auto* folderButton = WithControlId(new QPushButton(tr("&Folder...")), kFolderButton);
    auto* options = WithControlId(
        new QPushButton(
            tr("Options - Files and name format, Create new folder and Automatically delete archives")),
        kOptions);
    auto* fileButton = WithControlId(new QPushButton(tr("&Browse...")), kFileButton);
    grid->addWidget(newFiles, 1, 0, 1, 3);
    grid->addWidget(WithControlId(new QLineEdit, kFolder), 2, 1);
    grid->addWidget(folderButton, 2, 2);
    grid->addWidget(options, 3, 1, 1, 2, Qt::AlignLeft);
    // Rows 4 and 7 hold no controls; they only give space between the sections.
    grid->setRowMinimumHeight(4, 12);
    grid->addWidget(sameFile, 5, 0, 1, 3);
    grid->addWidget(WithControlId(new QLineEdit, kFile), 6, 1);
    grid->addWidget(fileButton, 6, 2);
    grid->setRowMinimumHeight(7, 12);
    auto* lineReturn = WithControlId(
        new QCheckBox(tr("Use the '\\n' instead of '\\r\\n' in the backup files")), kLineReturn);
    grid->addWidget(lineReturn, 8, 0, 1, 3);
    // Column 1 takes the spare width, so the file and folder boxes widen with the page.
    grid->setColumnStretch(1, 1);
    outer->addWidget(group);
    outer->addStretch(1);

    // The handlers listen to clicked, which setChecked does not emit. So OnInitDialog and
    // ShowBackupKind can set the buttons without running them.
    connect(sql, &QRadioButton::clicked, this, &CBackupFilePageBase::OnSqlFile);
    connect(php, &QRadioButton::clicked, this, &CBackupFilePageBase::OnPhpFile);
    connect(newFiles, &QRadioButton::clicked, this, &CBackupFilePageBase::OnNewFilesEveryTime);
    connect(sameFile, &QRadioButton::clicked, this, &CBackupFilePageBase::OnAlwaysSameFile);
    connect(fileButton, &QPushButton::clicked, this, &CBackupFilePageBase::OnBrowseFile);
    connect(folderButton, &QPushButton::clicked, this, &CBackupFilePageBase::OnBrowseFolder);
    connect(options, &QPushButton::clicked, this, &CBackupFilePageBase::OnBackupFileSettings);
}

std::string CBackupFilePageBase::Ending() const {
    return FindControl<QRadioButton>(this, kPhp)->isChecked() ? ".php" : ".sql";
}

std::string CBackupFilePageBase::DefaultPath(const std::string& ending) const {
    // The base name depends on the task name and the current time, so each call can propose a
    // different name.
    const std::string base = DefaultBackupBaseName(m_draft.m_taskItem.GetTaskName(), platform::Clock::Now());
    // The base name and the ending are appended directly to the folder from the system options. An
    // ending of "/" makes the result a folder, such as folder + base + "/".
    return BackupFolderOption(GetSystemOptions().BACKUP_FOLDER, DataFolderPath()) + base + ending;
}

void CBackupFilePageBase::OnInitDialog() {
    const SBackupOptions options = m_draft.m_taskItem.GetBackupOptions();
    const bool php = options.FILE_TYPE == BackupFileType::Php;
    FindControl<QRadioButton>(this, php ? kPhp : kSql)->setChecked(true);
    auto* lineReturn = FindControl<QCheckBox>(this, kLineReturn);
    // The line-end box is checked only for an SQL file stored with USE_LINE_RETURN 1, and is
    // disabled for PHP.
    lineReturn->setChecked(!php && options.USE_LINE_RETURN == 1);
    lineReturn->setEnabled(!php);
    const bool sameFile = options.BACKUP_TYPE == BackupType::OneFixedFile;
    // Only the box of the stored kind is filled. The other box stays empty until the user picks
    // that kind, and then ShowBackupKind proposes a default for it.
    FindControl<QLineEdit>(this, sameFile ? kFile : kFolder)
        ->setText(QString::fromStdString(sameFile ? options.BACKUP_FILE : options.DIRECTORY));
    ShowBackupKind(sameFile);
}

void CBackupFilePageBase::OnSqlFile() {
    auto* file = FindControl<QLineEdit>(this, kFile);
    // Only the file box gets the new ending; the folder box has no ending.
    file->setText(QString::fromStdString(ReplaceFileEnding(file->text().toStdString(), ".sql")));
    // The line-end box is enabled again but left unchecked.
    FindControl<QCheckBox>(this, kLineReturn)->setEnabled(true);
}

void CBackupFilePageBase::OnPhpFile() {
    auto* file = FindControl<QLineEdit>(this, kFile);
    file->setText(QString::fromStdString(ReplaceFileEnding(file->text().toStdString(), ".php")));
    auto* lineReturn = FindControl<QCheckBox>(this, kLineReturn);
    // The box is unchecked as well as disabled, so Store writes USE_LINE_RETURN 0 for a PHP file.
    lineReturn->setChecked(false);
    lineReturn->setEnabled(false);
}

void CBackupFilePageBase::OnNewFilesEveryTime() {
    ShowBackupKind(false);
}

void CBackupFilePageBase::OnAlwaysSameFile() {
    ShowBackupKind(true);
}

void CBackupFilePageBase::ShowBackupKind(bool sameFile) {
    // Checking the radio here keeps it matched when the call comes from OnInitDialog rather than
    // from a click.
    FindControl<QRadioButton>(this, sameFile ? kSameFile : kNewFiles)->setChecked(true);
    for (int id : {kFile, kFileButton})
        FindControl<QWidget>(this, id)->setEnabled(sameFile);
    for (int id : {kFolder, kFolderButton, kOptions})
        FindControl<QWidget>(this, id)->setEnabled(!sameFile);
    auto* box = FindControl<QLineEdit>(this, sameFile ? kFile : kFolder);
    // Text already in the box is kept. Only an empty box gets a proposal: for example, a same-file
    // box gets a path ending ".sql" and a folder box gets one ending "/".
    if (box->text().isEmpty())
        box->setText(QString::fromStdString(DefaultPath(sameFile ? Ending() : "/")));
}

void CBackupFilePageBase::OnBrowseFile() {
    const bool php = FindControl<QRadioButton>(this, kPhp)->isChecked();
    auto* file = FindControl<QLineEdit>(this, kFile);
    // The filter follows the file type, and the last argument is the ending without its dot.
    const QString chosen = platform::ui::GetSaveFileName(
        this, tr("Backup File"), file->text(), php ? tr("PHP Files (*.php)") : tr("SQL Files (*.sql)"),
        QString::fromStdString(Ending()).mid(1));
    // An empty result leaves the box as it was.
    if (chosen.isEmpty())
        return;
    file->setText(chosen);
}

void CBackupFilePageBase::OnBrowseFolder() {
    auto* folder = FindControl<QLineEdit>(this, kFolder);
    const QString chosen =
        platform::ui::GetExistingFolder(this, tr("Please choose a directory:"),
                                        QString::fromStdString(FolderToBrowse(folder->text().toStdString())));
    if (!chosen.isEmpty())
        folder->setText(QString::fromStdString(WithFinalSlash(chosen.toStdString())));
}

void CBackupFilePageBase::OnBackupFileSettings() {
    // The dialog edits a copy of the options. Only OK writes them back, and it writes them into
    // the task at once, without waiting for Store.
    CBackupFileSettingsDlg dialog(window());
    dialog.m_BackupOptions = m_draft.m_taskItem.GetBackupOptions();
    // Whether several databases may be backed up decides which file name formats the dialog
    // accepts.
    dialog.m_bSeveralDatabases =
        MayHoldSeveralDatabases(m_draft.m_taskItem.GetBackupDatabases(), dialog.m_BackupOptions);
    if (platform::ui::RunModal(dialog) == platform::ui::IDOK)
        m_draft.m_taskItem.SetBackupOptions(dialog.m_BackupOptions);
}

bool CBackupFilePageBase::Refuse(const QString& message, int focusId) {
    platform::ui::MessageBox(this, message, platform::ui::MessageIcon::Exclamation);
    // A focusId of 0 leaves the focus where it is; it is used where no single box is to blame.
    if (focusId)
        FindControl<QWidget>(this, focusId)->setFocus();
    return false;
}

bool CBackupFilePageBase::Store() {
    // Store starts from the task's options, so the name format, keep settings and sub-folder
    // switch set through Options are kept.
    SBackupOptions options = m_draft.m_taskItem.GetBackupOptions();
    options.FILE_TYPE =
        FindControl<QRadioButton>(this, kPhp)->isChecked() ? BackupFileType::Php : BackupFileType::Sql;
    options.BACKUP_TYPE = FindControl<QRadioButton>(this, kSameFile)->isChecked() ? BackupType::OneFixedFile
                                                                                  : BackupType::NewFiles;
    if (options.BACKUP_TYPE == BackupType::OneFixedFile) {
        const std::string file = FindControl<QLineEdit>(this, kFile)->text().toStdString();
        if (file.empty())
            return Refuse(m_emptyFile, kFileButton);
        if (file.front() != '/')
            return Refuse(tr("Please enter the file as a full path, starting with \"/\"."), kFile);
        // The missing folder is named before the general test, so the user learns why the path
        // fails.
        if (const std::string missing = MissingFolderOfFile(file); !missing.empty())
            return Refuse(tr("The folder %1 does not exist.").arg(QString::fromStdString(missing)), kFile);
        if (!IsFileCreatable(file))
            return Refuse(tr("Invalid file!"), 0);
        options.BACKUP_FILE = file;
        // Only one of BACKUP_FILE and DIRECTORY is left set, matching BACKUP_TYPE.
        options.DIRECTORY.clear();
    } else {
        const std::string folder =
            TrimmedFolderText(FindControl<QLineEdit>(this, kFolder)->text().toStdString());
        if (folder.empty())
            return Refuse(m_emptyFolder, kFolderButton);
        if (folder.front() != '/')
            return Refuse(tr("Please enter the folder as a full path, starting with \"/\"."), kFolder);
        // The databases may have changed since the format was set.
        if (FormatLeavesOutTheDatabase(
                options.FILE_NAME_FORMAT, options.FILE_MODE,
                MayHoldSeveralDatabases(m_draft.m_taskItem.GetBackupDatabases(), options)))
            return Refuse(tr("Please include %DATABASE% in the file name format (Options) when several "
                             "databases are backed up."),
                          kOptions);
        if (!CreateFolderLevels(folder))
            return Refuse(
                tr("Invalid folder! %1 cannot be made or written.").arg(QString::fromStdString(folder)),
                kFolder);
        // The folder is written with a final '/', whatever was typed.
        options.DIRECTORY = WithFinalSlash(folder);
        options.BACKUP_FILE.clear();
    }
    // Nothing before this point writes to the task, so a refusal leaves the task unchanged.
    options.USE_LINE_RETURN = FindControl<QCheckBox>(this, kLineReturn)->isChecked() ? 1 : 0;
    m_draft.m_taskItem.SetBackupOptions(options);
    return true;
}
