#pragma once
// The dialog of one data processor list entry.
#include <QDialog>
#include <QPointer>

class TPreProc_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TPreProc_Form(QWidget *parent = nullptr);
};

extern QPointer<TPreProc_Form> PreProc_Form;
