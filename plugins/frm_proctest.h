#pragma once
// Tries every export of a data processor.
#include <QDialog>
#include <QPointer>

class TProcTest_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TProcTest_Form(QWidget *parent = nullptr);
};

extern QPointer<TProcTest_Form> ProcTest_Form;
