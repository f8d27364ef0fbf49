#pragma once
// "Work for": whether the program keeps its data for the current user only or for all users.
// "All users" can be chosen only when this account can work in the all-users data folder; else
// the page says why and what an administrator runs to prepare the folder. While "all users" is
// chosen it says that the service alone runs those tasks, and how it starts.

#include "dialogs/COptionsPage.h"

#include <string>

class AllUsersFolderRefusalView;

class CSystemOptionsWorkForPage : public COptionsPage {
    Q_OBJECT
public:
    explicit CSystemOptionsWorkForPage(QWidget* parent = nullptr);

    // The all-users base the page checks (by default GetCommonAppDataFolder()).
    void SetAllUsersBase(const std::string& commonBase) { m_commonBase = commonBase; }

protected:
    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    void showEvent(QShowEvent* event) override;

private:
    void OnResetToDefault();
    void ShowRefusalWhole();

    std::string m_commonBase;
    AllUsersFolderRefusalView* m_refusal;
};
