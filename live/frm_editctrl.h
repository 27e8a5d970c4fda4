#pragma once
// Chooses the control of a window that live data is read from.
#include <QDialog>
#include <QPointer>

class TEditCtrl_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TEditCtrl_Form(QWidget *parent = nullptr);
};

extern QPointer<TEditCtrl_Form> EditCtrl_Form;
