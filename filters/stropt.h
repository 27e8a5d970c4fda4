#pragma once
// The filter configuration dialog: the fifteen slots and their file.
#include <QDialog>
#include <QPointer>

class TString_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TString_Form(QWidget *parent = nullptr);
};

extern QPointer<TString_Form> String_Form;
