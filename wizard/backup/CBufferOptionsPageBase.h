#pragma once
// What both buffer pages (wizard and edit) share: whether the buffer is used, and whether it
// stores a number of records or all records of a table. Store reads the controls into the task.

#include "wizard/sheets/TaskDraftPage.h"

class CBufferOptionsPageBase : public TaskDraftPage {
    Q_OBJECT
public:
    static constexpr int kGroup = 1243;
    static constexpr int kUseBuffer = 1475;
    static constexpr int kStoreRecords = 1480;
    static constexpr int kSize = 1481;
    static constexpr int kSizeLabel = 1491;
    static constexpr int kStoreAllRecords = 1479;

protected:
    CBufferOptionsPageBase(TaskDraft& draft, int templateId);

    void OnInitDialog() override;
    // Stores the buffer options into the task; an invalid size shows its message, puts the focus
    // into the size box and returns false.
    bool Store();

private:
    void OnUseBufferMode();
    void OnStoreRecords();
    void OnStoreAllRecords();
    // Puts "200" into an empty or "0" size box.
    void ProposeSize();
};
