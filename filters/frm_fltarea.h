#pragma once
// The Filter Area dialog: a range of lines by numbers or by texts.
#include <QDialog>
#include <QPointer>

class TFltArea_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TFltArea_Form(QWidget *parent = nullptr);
};

extern QPointer<TFltArea_Form> FltArea_Form;
