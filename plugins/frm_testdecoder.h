#pragma once
// Tries a decoder on one message.
#include <QDialog>
#include <QPointer>

class TTestDecoder_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TTestDecoder_Form(QWidget *parent = nullptr);
};

extern QPointer<TTestDecoder_Form> TestDecoder_Form;
