#pragma once
// Edits one parameter text of a data processor.
#include <QDialog>
#include <QPointer>

class TProcParams_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TProcParams_Form(QWidget *parent = nullptr);
};

extern QPointer<TProcParams_Form> ProcParams_Form;
