#pragma once
// The chooser of a decoder message from the decoder list.
#include <QDialog>
#include <QPointer>

class TDecoderSet_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TDecoderSet_Form(QWidget *parent = nullptr);
};

extern QPointer<TDecoderSet_Form> DecoderSet_Form;
