#pragma once
// The settings dialog of the instance.
#include <QDialog>
#include <QPointer>

class TSetting_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TSetting_Form(QWidget *parent = nullptr);
};

extern QPointer<TSetting_Form> Setting_Form;
