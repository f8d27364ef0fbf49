#pragma once
// What both backup file pages (wizard and edit) share: the file type, new files in a folder every
// time or always the same file, the folder and file choosers, the line-end option and the Options
// button to the backup file settings. The controls hold the user's choices until Store writes
// them into the task; the Options button writes its settings at once.

#include "wizard/TaskDraftPage.h"

#include <string>

class CBackupFilePageBase : public TaskDraftPage {
    Q_OBJECT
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
