#pragma once
// What both backup file pages (wizard and edit) share: the file type, new files in a folder every
// time or always the same file, the folder and file choosers, the line-end option and the Options
// button to the backup file settings. The controls hold the user's choices until Store writes
// them into the task; the Options button writes its settings at once.

#include "wizard/sheets/TaskDraftPage.h"

#include <string>

class CBackupFilePageBase : public TaskDraftPage {
    Q_OBJECT
public:
    static constexpr int kSql = 1733;
    static constexpr int kPhp = 1734;
    static constexpr int kNewFiles = 1732;
    static constexpr int kFolder = 1016;
    static constexpr int kFolderButton = 1017;
    static constexpr int kOptions = 1451;
    static constexpr int kSameFile = 1731;
    static constexpr int kFile = 1729;
    static constexpr int kFileButton = 1730;
    static constexpr int kLineReturn = 1415;

protected:
    // `emptyFile` and `emptyFolder`: the messages for an empty file or folder box.
    CBackupFilePageBase(TaskDraft& draft, int templateId, QString emptyFile, QString emptyFolder);

    void OnInitDialog() override;
    // Tests the file or folder and stores the five fields into the task; on a refusal shows its
    // message and returns false.
    bool Store();

private:
    void OnSqlFile();
    void OnPhpFile();
    void OnNewFilesEveryTime();
    void OnAlwaysSameFile();
    // Checks the kind's radio button, enables its box and button (and the other's not) and
    // proposes a file or folder for an empty box.
    void ShowBackupKind(bool sameFile);
    void OnBrowseFile();
    void OnBrowseFolder();
    void OnBackupFileSettings();
    // Shows the message, puts the focus on control `focusId` (0: leaves it) and returns false.
    bool Refuse(const QString& message, int focusId);
    // The proposed file or folder (ending ".sql"/".php" or '/').
    std::string DefaultPath(const std::string& ending) const;
    std::string Ending() const;

    QString m_emptyFile;
    QString m_emptyFolder;
};
