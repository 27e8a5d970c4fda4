#pragma once
// The dialog of one decoder list entry.
#include <QDialog>
#include <QPointer>

class TDecoder_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TDecoder_Form(QWidget *parent = nullptr);
};

extern QPointer<TDecoder_Form> Decoder_Form;
