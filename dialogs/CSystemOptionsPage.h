#pragma once
// "General": the program login, the date and time formats, the hot key, starting at login and
// the shutdown refusal.

#include "dialogs/COptionsPage.h"

#include <string>

class QButtonGroup;
class QKeySequenceEdit;

class CSystemOptionsPage : public COptionsPage {
    Q_OBJECT
public:
    explicit CSystemOptionsPage(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    bool OnKillActive() override;

private:
    void ShowOptions(const SSystemOptions& options);
    void OnResetToDefault();

    QButtonGroup* m_dateFormat;
    QButtonGroup* m_timeFormat;
    QKeySequenceEdit* m_wndHotKey;
    std::string m_storedPassword; // the hash the page opened with
};
