/*
 * Options page for the default backup folder and the size limit of the task logs. OnInitDialog
 * copies Options() into the controls. OnKillActive checks the controls and writes them back, and
 * returns false to keep the page open when the folder or the size is refused. LOG_SIZE 1 means
 * limited, with LOG_MAX_SIZE in KB; LOG_SIZE 0 means unlimited, with the maximum stored as 0.
 * ShowSizeLimit keeps the two radios, the size edit and its note in step.
 */
#include "dialogs/CSystemOptionsBackupLogPage.h"

#include "dialogs/DigitsEdit.h"
#include "dialogs/FolderText.h"
#include "dialogs/SystemOptionsRules.h"
#include "model/DataFolderUse.h"
#include "model/DefaultBackupFolder.h"
#include "platform/ui/ControlId.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace system_options_ids;
using platform::ui::FindControl;
using platform::ui::WithControlId;

CSystemOptionsBackupLogPage::CSystemOptionsBackupLogPage(QWidget* parent)
    : COptionsPage(259, tr("Backup and Log"), parent) {
    auto* folderGroup = new QGroupBox(tr("Default Folder"), this);
    auto* folderGrid = new QGridLayout(folderGroup);
    folderGrid->addWidget(
        new QLabel(tr("The default folder where you want to store the backup files"), folderGroup), 0, 0, 1,
        2);
    folderGrid->addWidget(WithControlId(new QLineEdit(folderGroup), kBackupFolder), 1, 0);
    auto* browse = WithControlId(new QPushButton(tr("Browse..."), folderGroup), kBrowseFolder);
    folderGrid->addWidget(browse, 1, 1);

    auto* logGroup = new QGroupBox(tr("Task Logs"), this);
    auto* unlimited =
        WithControlId(new QRadioButton(tr("Unlimited size of the task log files"), logGroup), kUnlimitedSize);
    auto* limited =
        WithControlId(new QRadioButton(tr("Maximum size of all task log files"), logGroup), kMaximumSize);
    m_maximumSize = WithControlId(new DigitsEdit(6, 10, 100000, logGroup), kMaximumSizeEdit);
    auto* note = WithControlId(new QLabel(tr("The previous task log files will be deleted if the size of the "
                                             "task log files is greater than "
                                             "the maximum size."),
                                          logGroup),
                               kMaximumSizeNote);
    note->setWordWrap(true);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(limited);
    sizeRow->addWidget(m_maximumSize);
    sizeRow->addWidget(new QLabel(tr("KB"), logGroup));
    sizeRow->addStretch(1);
    auto* logColumn = new QVBoxLayout(logGroup);
    logColumn->addWidget(unlimited);
    logColumn->addLayout(sizeRow);
    logColumn->addWidget(note);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(folderGroup);
    layout->addWidget(logGroup);
    auto* reset = AddResetButton(layout, kBackupLogReset);

    // Each radio click goes through ShowSizeLimit, which empties the size edit. Switching to
    // Unlimited and back therefore loses the typed size.
    connect(unlimited, &QRadioButton::clicked, this, [this] { ShowSizeLimit(false); });
    connect(limited, &QRadioButton::clicked, this, [this] { ShowSizeLimit(true); });
    connect(browse, &QPushButton::clicked, this, &CSystemOptionsBackupLogPage::OnBrowseFolder);
    connect(reset, &QPushButton::clicked, this, &CSystemOptionsBackupLogPage::OnResetToDefault);
}

void CSystemOptionsBackupLogPage::ShowSizeLimit(bool limited) {
    FindControl<QRadioButton>(this, kMaximumSize)->setChecked(limited);
    FindControl<QRadioButton>(this, kUnlimitedSize)->setChecked(!limited);
    // Because the edit is emptied here, any caller that wants a size shown must set it after this
    // call.
    m_maximumSize->clear();
    m_maximumSize->setEnabled(limited);
    FindControl(this, kMaximumSizeNote)->setEnabled(limited);
}

void CSystemOptionsBackupLogPage::OnInitDialog() {
    const SSystemOptions& options = Options();
    FindControl<QLineEdit>(this, kBackupFolder)->setText(QString::fromStdString(options.BACKUP_FOLDER));
    ShowSizeLimit(options.LOG_SIZE == 1);
    // The stored size is set after ShowSizeLimit, because that call has just emptied the edit.
    if (options.LOG_SIZE == 1)
        m_maximumSize->setText(QString::number(options.LOG_MAX_SIZE));
}

void CSystemOptionsBackupLogPage::OnBrowseFolder() {
    auto* edit = FindControl<QLineEdit>(this, kBackupFolder);
    const QString folder =
        PickFolder(this, tr("Select a folder where you want to store the backup files:"), edit->text());
    // An empty result means the picker was cancelled, and the current text is kept.
    if (!folder.isEmpty())
        edit->setText(folder);
}

void CSystemOptionsBackupLogPage::OnResetToDefault() {
    // Reset writes only to the controls: the folder becomes the default under the data folder and
    // the logs become unlimited. Options() changes when the page is left.
    FindControl<QLineEdit>(this, kBackupFolder)
        ->setText(QString::fromStdString(DefaultBackupFolder(DataFolderPath())));
    ShowSizeLimit(false);
}

bool CSystemOptionsBackupLogPage::OnKillActive() {
    SSystemOptions& options = Options();
    auto* folder = FindControl<QLineEdit>(this, kBackupFolder);
    // The folder is checked before anything is written, so a refused folder leaves Options()
    // untouched.
    if (const auto refusal = RefuseBackupFolder(folder->text())) {
        Refuse(refusal->message, folder);
        return false;
    }
    // The stored value is derived by BackupFolderOption from the typed text and the data folder,
    // not copied as typed.
    options.BACKUP_FOLDER = BackupFolderOption(folder->text().toStdString(), DataFolderPath());
    if (!FindControl<QRadioButton>(this, kMaximumSize)->isChecked()) {
        options.LOG_SIZE = 0;
        options.LOG_MAX_SIZE = 0;
        return true;
    }
    // By this point the folder has been stored, so a refused size keeps the new folder in
    // Options() while the page stays open.
    const std::variant<std::int32_t, FieldRefusal> size = ReadLogMaxSize(m_maximumSize->text());
    if (const FieldRefusal* refusal = std::get_if<FieldRefusal>(&size)) {
        Refuse(refusal->message, m_maximumSize);
        return false;
    }
    options.LOG_SIZE = 1;
    options.LOG_MAX_SIZE = std::get<std::int32_t>(size);
    return true;
}
