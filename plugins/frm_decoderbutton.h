#pragma once
// The settings of one decoder button.
#include <QDialog>
#include <QPointer>

class TDecoderButton_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TDecoderButton_Form(QWidget *parent = nullptr);
};

extern QPointer<TDecoderButton_Form> DecoderButton_Form;
