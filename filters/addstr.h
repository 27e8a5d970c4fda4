#pragma once
// The dialog of a slot's additional patterns.
#include <QDialog>
#include <QPointer>

class TAddition_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TAddition_Form(QWidget *parent = nullptr);
};

extern QPointer<TAddition_Form> Addition_Form;
