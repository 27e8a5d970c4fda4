#pragma once
// The context lines dialog: counts and colours of the lines around a hit.
#include <QDialog>
#include <QPointer>

class TAddLines_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TAddLines_Form(QWidget *parent = nullptr);
};

extern QPointer<TAddLines_Form> AddLines_Form;
