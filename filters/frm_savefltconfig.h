#pragma once
// Saves the filter configuration under a name.
#include <QDialog>
#include <QPointer>

class TSaveFltConfig_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TSaveFltConfig_Form(QWidget *parent = nullptr);
};

extern QPointer<TSaveFltConfig_Form> SaveFltConfig_Form;
