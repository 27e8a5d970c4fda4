#pragma once
// The chooser of a data processor from the processor list.
#include <QDialog>
#include <QPointer>

class TPreProcSet_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TPreProcSet_Form(QWidget *parent = nullptr);
};

extern QPointer<TPreProcSet_Form> PreProcSet_Form;
