#pragma once
// Opens a log file through a data processor.
#include <QDialog>
#include <QPointer>

class TFilePreProc_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TFilePreProc_Form(QWidget *parent = nullptr);
};

extern QPointer<TFilePreProc_Form> FilePreProc_Form;
