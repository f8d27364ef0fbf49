#pragma once
// "Work for": whether the program keeps its data for the current user only or for all users.

#include "dialogs/COptionsPage.h"

class CSystemOptionsWorkForPage : public COptionsPage {
    Q_OBJECT
public:
    explicit CSystemOptionsWorkForPage(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    bool OnKillActive() override;

private:
    void OnResetToDefault();
};
