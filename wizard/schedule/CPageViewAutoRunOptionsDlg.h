#pragma once
// The property sheet's schedule tab in view mode: the schedule's name and its settings as text,
// read-only.

#include "wizard/sheets/TaskDraftPage.h"

#include <QString>

#include <cstdint>

class CPageViewAutoRunOptionsDlg : public TaskDraftPage {
    Q_OBJECT
public:
    static constexpr int kScheduleName = 1267;
    static constexpr int kSettings = 1266;

    explicit CPageViewAutoRunOptionsDlg(TaskDraft& draft);

    // The run time in the time format of the program's options.
    static QString FormatRunTime(std::int32_t hour, std::int32_t minute);

protected:
    void OnInitDialog() override;
};
