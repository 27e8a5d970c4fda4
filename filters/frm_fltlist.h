#pragma once
// The list of the stored filter configurations.
#include <QDialog>
#include <QPointer>

class TFltList_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TFltList_Form(QWidget *parent = nullptr);
};

extern QPointer<TFltList_Form> FltList_Form;
