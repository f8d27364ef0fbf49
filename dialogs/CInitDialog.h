#pragma once
// A dialog whose controls are filled from its data members once, just before it is first shown
// (the members are set by the caller between construction and the run).

#include <QDialog>

class CInitDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    virtual void OnInitDialog() {}
    void showEvent(QShowEvent* event) override;

private:
    bool m_initialised = false;
};
